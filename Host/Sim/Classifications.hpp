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
};

class ClassificationStore : public CopyableComponent<ClassificationStore> {
public:
    API_Guid AddSystem(const GS::UniString& name);
    // An item of a known system; the null GUID when the system is unknown.
    API_Guid AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name = {});
    // The system of an item; the null GUID for an unknown item.
    API_Guid SystemOf(const API_Guid& item) const;
    const SimClassificationItem* Item(const API_Guid& item) const;

private:
    std::unordered_map<std::string, GS::UniString> systems;   // by GUID text
    std::unordered_map<std::string, SimClassificationItem> items;
};

ClassificationStore& GetClassifications();

}  // namespace Sim
