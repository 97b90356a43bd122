#include "Classifications.hpp"

#include "GS/Guid.hpp"

namespace Sim {

namespace {
std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }
}  // namespace

ClassificationStore& GetClassifications() { return Current().Get<ClassificationStore>(); }

API_Guid ClassificationStore::AddSystem(const GS::UniString& name)
{
    const API_Guid guid = GSGuid2APIGuid(GS::Guid::Generate());
    systems.emplace(Key(guid), name);
    return guid;
}

API_Guid ClassificationStore::AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name)
{
    if (systems.count(Key(system)) == 0) return APINULLGuid;
    const API_Guid guid = GSGuid2APIGuid(GS::Guid::Generate());
    items.emplace(Key(guid), SimClassificationItem{guid, system, id, name});
    return guid;
}

API_Guid ClassificationStore::SystemOf(const API_Guid& item) const
{
    const SimClassificationItem* found = Item(item);
    return found == nullptr ? APINULLGuid : found->system;
}

const SimClassificationItem* ClassificationStore::Item(const API_Guid& item) const
{
    auto it = items.find(Key(item));
    return it == items.end() ? nullptr : &it->second;
}

}  // namespace Sim
