// The project's elements by GUID, with their memos and user data, and the selection.
#pragma once
#include "Host.hpp"

#include <map>
#include <string>
#include <vector>

namespace Sim {

// The variable-size parts of an element as the host keeps them (1-based lists, as in memos).
struct ElementMemoData {
    std::vector<API_Coord> coords;     // coords[0] unused, as in the host's memo layout
    std::vector<Int32> pends;          // pends[0] == 0
    std::vector<API_PolyArc> parcs;
    std::vector<UInt32> vertexIDs;     // vertexIDs[0] holds the largest id
    std::vector<API_AddParType> params;
    std::vector<std::vector<double>> paramArrays;            // per parameter: numeric array values
    std::vector<std::vector<std::u16string>> paramTexts;     // per parameter: text array values
};

struct ElementUserData {
    bool present = false;
    Int32 version = 0;
    UInt16 platformSign = 0;
    std::vector<char> data;
};

struct SimElement {
    API_Element record{};
    ElementMemoData memo;
    ElementUserData userData;
};

class ElementStore : public CopyableComponent<ElementStore> {
public:
    // Adds an element (the record's type decides its kind); a null GUID gets a fresh one.
    // Fires the new-element notification (kind 1) when the add-on listens.
    API_Guid Create(const API_Element& record, const ElementMemoData& memo = {});
    API_Guid Create(API_ElemTypeID type);
    // The user's copy: the element with its memo and user data, notified as kind 2.
    API_Guid UserCopy(const API_Guid& original);
    bool Delete(const API_Guid& guid);

    SimElement* Find(const API_Guid& guid);
    const SimElement* Find(const API_Guid& guid) const;
    std::vector<API_Guid> AllOfType(API_ElemTypeID type) const;
    std::vector<API_Guid> All() const { return order; }
    size_t Size() const { return order.size(); }

    void Select(const std::vector<API_Guid>& guids) { selection = guids; }
    const std::vector<API_Guid>& Selection() const { return selection; }

private:
    std::map<std::string, SimElement> elements;  // keyed by GUID text
    std::vector<API_Guid> order;                 // creation order
    std::vector<API_Guid> selection;
};

ElementStore& GetElements();

// Host-side memo handles built from and read into ElementMemoData.
GSErrCode FillMemo(const ElementMemoData& data, API_ElementMemo& memo, UInt64 mask);
void ReleaseMemo(API_ElementMemo& memo);

}  // namespace Sim
