// Classification systems and their items, which attributes and elements carry.
#pragma once
#include "Host.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace Sim {

struct SimClassificationItem {
    API_Guid guid;
    API_Guid system;
    GS::UniString id;
    GS::UniString name;
    API_Guid parent = APINULLGuid;  // null for a root item
};

struct SimClassificationSystem {
    API_Guid guid;
    GS::UniString name;
};

class ClassificationStore : public CopyableComponent<ClassificationStore> {
public:
    API_Guid AddSystem(const GS::UniString& name);
    // An item of a known system; the null GUID when the system is unknown.
    API_Guid AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name = {});
    // A child item of a known item, in that item's system; the null GUID when the parent is unknown.
    API_Guid AddChildItem(const API_Guid& parent, const GS::UniString& id, const GS::UniString& name = {});
    // The same under a given GUID (a project file's); the null GUID when it is taken.
    API_Guid AddSystem(const GS::UniString& name, const API_Guid& guid);
    API_Guid AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name, const API_Guid& guid);
    API_Guid AddChildItem(const API_Guid& parent, const GS::UniString& id, const GS::UniString& name,
                          const API_Guid& guid);
    // The system of an item; the null GUID for an unknown item.
    API_Guid SystemOf(const API_Guid& item) const;
    const SimClassificationItem* Item(const API_Guid& item) const;

    // Systems in the order they were added; the items of a system without a parent,
    // and the direct children of an item, each in the order they were added.
    const std::vector<SimClassificationSystem>& Systems() const { return systemList; }
    bool HasSystem(const API_Guid& system) const;
    std::vector<const SimClassificationItem*> RootItems(const API_Guid& system) const;
    std::vector<const SimClassificationItem*> Children(const API_Guid& item) const;

    // An element's items, one per system: classifying by an item of a system replaces
    // the element's item of that system. False for an unknown item.
    bool Classify(const API_Guid& element, const API_Guid& item);
    std::vector<API_ClassificationPair> ElementItems(const API_Guid& element) const;

private:
    std::unordered_map<std::string, GS::UniString> systems;   // by GUID text
    std::vector<SimClassificationSystem> systemList;
    std::unordered_map<std::string, SimClassificationItem> items;
    std::vector<API_Guid> itemOrder;
    std::unordered_map<std::string, std::vector<API_ClassificationPair>> elementItems;  // by element GUID text
};

ClassificationStore& GetClassifications();

}  // namespace Sim
