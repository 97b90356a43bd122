// The project's elements by GUID, with their memos and user data, and the selection.
#pragma once
#include "Host.hpp"
#include "ParamLists.hpp"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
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

    // The three parameter lists as one list, and from one.
    ParamList Params() const { return ParamList{params, paramArrays, paramTexts}; }
    void SetParams(ParamList list)
    {
        params = std::move(list.params);
        paramArrays = std::move(list.paramArrays);
        paramTexts = std::move(list.paramTexts);
    }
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
    UInt64 seq = 0;  // creation order; kept when an undo brings the element back
};

struct GuidHash {
    size_t operator()(const API_Guid& g) const noexcept
    {
        UInt64 a, b;
        std::memcpy(&a, g.bytes, 8);
        std::memcpy(&b, g.bytes + 8, 8);
        return static_cast<size_t>(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};

class ElementStore : public CopyableComponent<ElementStore> {
public:
    // Adds an element (the record's type decides its kind); a null GUID gets a fresh one.
    // Fires the new-element notification (kind 1) when the add-on listens.
    API_Guid Create(const API_Element& record, const ElementMemoData& memo = {});
    API_Guid Create(API_ElemTypeID type);
    // The user's copy: the element with its memo and user data, notified as kind 2.
    API_Guid UserCopy(const API_Guid& original);
    // Removes the element; a wall takes its windows and doors with it.
    bool Delete(const API_Guid& guid);
    // Puts a changed record and memo in place of the element's (its GUID and type stay);
    // the modification stamp grows. False when there is no such element.
    bool Replace(const API_Guid& guid, const API_Element& record, const ElementMemoData& memo);
    // Called before an element is changed in place (its user data, its story number):
    // inside an undoable command its state is kept so the step can be undone.
    void WillChange(const API_Guid& guid);
    // Puts in an element as a project file holds it (its GUID new to the store),
    // after the others in creation order: no notification, no journal entry.
    void Load(SimElement element);

    SimElement* Find(const API_Guid& guid);
    const SimElement* Find(const API_Guid& guid) const;
    // In creation order.
    std::vector<API_Guid> AllOfType(API_ElemTypeID type) const;
    std::vector<API_Guid> All() const;
    size_t Size() const { return elements.size(); }
    // The windows or doors whose owner is the wall, in creation order.
    std::vector<API_Guid> OpeningsOf(const API_Guid& wall, API_ElemTypeID type) const;

    void Select(const std::vector<API_Guid>& guids) { selection = guids; }
    const std::vector<API_Guid>& Selection() const { return selection; }
    // The marquee drawn with the selection (tests): each selection read hands the
    // caller a new handle of its points, which the caller releases. Empty: none.
    void SetMarquee(const std::vector<API_Coord>& points) { marquee = points; }
    const std::vector<API_Coord>& Marquee() const { return marquee; }

    // Brings back the elements of one undo step (an index into the undo journal's
    // steps) as they were before it; the kept images are dropped.
    void RestoreStep(size_t step);

private:
    struct Image {
        bool existed = false;
        SimElement before;
    };
    void Insert(SimElement element);
    void Erase(const API_Guid& guid);
    void Keep(const API_Guid& guid);
    void UpdateWallFlags(const API_Guid& wall);

    std::unordered_map<API_Guid, SimElement, GuidHash> elements;
    std::map<UInt64, API_Guid> order;                                   // by creation
    std::unordered_map<Int32, std::map<UInt64, API_Guid>> byType;
    std::unordered_map<API_Guid, std::map<UInt64, API_Guid>, GuidHash> openingsByWall;
    std::vector<API_Guid> selection;
    std::vector<API_Coord> marquee;
    UInt64 nextSeq = 1;
    // Per undo step: the state of every element the step touched, before its first change.
    std::map<size_t, std::unordered_map<API_Guid, Image, GuidHash>> undoImages;
};

ElementStore& GetElements();

// Host-side memo handles built from and read into ElementMemoData.
GSErrCode FillMemo(const ElementMemoData& data, API_ElementMemo& memo, UInt64 mask);
void ReleaseMemo(API_ElementMemo& memo);
// A wall's windows and doors into the memo's GUID handles, as the mask asks.
GSErrCode FillWallOpenings(const API_Guid& wall, API_ElementMemo& memo, UInt64 mask);

}  // namespace Sim
