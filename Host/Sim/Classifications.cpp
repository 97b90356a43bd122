/*
 * Keeps classification systems, their item trees and the items set on elements, and answers the
 * host calls that read them. Items lie in one flat map, each naming its system and parent; the
 * tree is rebuilt on request by walking itemOrder, so results come in the order of adding. A
 * system must exist before its items, and a parent before its children. The host calls check their
 * arguments before clearing the output list, so a call that returns an error leaves that list as
 * it was.
 */
#include "Classifications.hpp"

#include "Elements.hpp"
#include "HostFunctions.hpp"

#include "GS/Guid.hpp"

namespace Sim {

namespace {
// The maps are keyed by this text form, so lookups have to go through it as well.
std::string Key(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }

API_ClassificationItem ToRecord(const SimClassificationItem& item)
{
    API_ClassificationItem record;
    record.guid = item.guid;
    record.id = item.id;
    record.name = item.name;
    return record;
}
}  // namespace

ClassificationStore& GetClassifications() { return Current().Get<ClassificationStore>(); }

API_Guid ClassificationStore::AddSystem(const GS::UniString& name)
{
    return AddSystem(name, GSGuid2APIGuid(GS::Guid::Generate()));
}

API_Guid ClassificationStore::AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name)
{
    return AddItem(system, id, name, GSGuid2APIGuid(GS::Guid::Generate()));
}

API_Guid ClassificationStore::AddChildItem(const API_Guid& parent, const GS::UniString& id, const GS::UniString& name)
{
    return AddChildItem(parent, id, name, GSGuid2APIGuid(GS::Guid::Generate()));
}

API_Guid ClassificationStore::AddSystem(const GS::UniString& name, const API_Guid& guid)
{
    // The null test runs first, so a null guid is not inserted. A taken guid makes emplace fail
    // without changing the stored system, and the list below gets no second entry.
    if (APIGuid2GSGuid(guid).IsNull() || !systems.emplace(Key(guid), name).second) return APINULLGuid;
    systemList.push_back(SimClassificationSystem{guid, name});
    return guid;
}

API_Guid ClassificationStore::AddItem(const API_Guid& system, const GS::UniString& id, const GS::UniString& name,
                                      const API_Guid& guid)
{
    if (systems.count(Key(system)) == 0 || APIGuid2GSGuid(guid).IsNull()) return APINULLGuid;
    // The null parent marks a root item, which is what RootItems looks for.
    if (!items.emplace(Key(guid), SimClassificationItem{guid, system, id, name, APINULLGuid}).second)
        return APINULLGuid;
    itemOrder.push_back(guid);
    return guid;
}

API_Guid ClassificationStore::AddChildItem(const API_Guid& parent, const GS::UniString& id, const GS::UniString& name,
                                           const API_Guid& guid)
{
    const SimClassificationItem* p = Item(parent);
    if (p == nullptr || APIGuid2GSGuid(guid).IsNull()) return APINULLGuid;
    // A child takes the system of its parent, so a whole branch belongs to one system.
    const API_Guid system = p->system;
    if (!items.emplace(Key(guid), SimClassificationItem{guid, system, id, name, parent}).second) return APINULLGuid;
    // Reached only after the item is in the map; the walks over itemOrder depend on that.
    itemOrder.push_back(guid);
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

bool ClassificationStore::HasSystem(const API_Guid& system) const { return systems.count(Key(system)) != 0; }

std::vector<const SimClassificationItem*> ClassificationStore::RootItems(const API_Guid& system) const
{
    std::vector<const SimClassificationItem*> out;
    for (const API_Guid& g : itemOrder) {
        // Needs no null check, since a guid enters itemOrder only once its item is stored.
        const SimClassificationItem* item = Item(g);
        // Nested items carry the system too, so the parent test is what keeps them out.
        if (item->system == system && APIGuid2GSGuid(item->parent).IsNull()) out.push_back(item);
    }
    return out;
}

std::vector<const SimClassificationItem*> ClassificationStore::Children(const API_Guid& parent) const
{
    std::vector<const SimClassificationItem*> out;
    // Each call walks the items of all systems. Reading a full tree of 1000 items by asking for
    // the children of each one therefore takes about a million steps.
    for (const API_Guid& g : itemOrder) {
        const SimClassificationItem* item = Item(g);
        // Gives direct children only; deeper levels need a call for each child.
        if (item->parent == parent) out.push_back(item);
    }
    return out;
}

// An element holds at most one item per system. Setting item A and then item B of the same system
// leaves only B, while an item of another system is added beside it.
bool ClassificationStore::Classify(const API_Guid& element, const API_Guid& item)
{
    const SimClassificationItem* found = Item(item);
    if (found == nullptr) return false;
    // Indexing creates an empty list for a new element, so the item is checked first and a refused
    // call leaves no entry behind.
    std::vector<API_ClassificationPair>& pairs = elementItems[Key(element)];
    for (API_ClassificationPair& pair : pairs) {
        if (pair.systemGuid == found->system) {
            pair.itemGuid = item;
            return true;
        }
    }
    pairs.push_back(API_ClassificationPair{found->system, item});
    return true;
}

std::vector<API_ClassificationPair> ClassificationStore::ElementItems(const API_Guid& element) const
{
    auto it = elementItems.find(Key(element));
    // Returns a copy, which later calls to Classify do not change.
    return it == elementItems.end() ? std::vector<API_ClassificationPair>{} : it->second;
}

GSErrCode Impl::ACAPI_Classification_GetClassificationSystems(GS::Array<API_ClassificationSystem>* systems)
{
    if (systems == nullptr) return APIERR_BADPARS;
    systems->Clear();
    for (const SimClassificationSystem& s : GetClassifications().Systems()) {
        API_ClassificationSystem record;
        record.guid = s.guid;
        record.name = s.name;
        systems->Push(record);
    }
    return NoError;
}

GSErrCode Impl::ACAPI_Classification_GetClassificationSystemRootItems(const API_Guid* systemGuid,
                                                                      GS::Array<API_ClassificationItem>* items)
{
    if (systemGuid == nullptr || items == nullptr) return APIERR_BADPARS;
    const ClassificationStore& store = GetClassifications();
    // Tells an unknown system, which is an error, from one without items, which gives NoError and
    // an empty list.
    if (!store.HasSystem(*systemGuid)) return APIERR_BADID;
    items->Clear();
    for (const SimClassificationItem* item : store.RootItems(*systemGuid)) items->Push(ToRecord(*item));
    return NoError;
}

GSErrCode Impl::ACAPI_Classification_GetClassificationItemChildren(const API_Guid* itemGuid,
                                                                   GS::Array<API_ClassificationItem>* children)
{
    if (itemGuid == nullptr || children == nullptr) return APIERR_BADPARS;
    const ClassificationStore& store = GetClassifications();
    if (store.Item(*itemGuid) == nullptr) return APIERR_BADID;
    children->Clear();
    for (const SimClassificationItem* item : store.Children(*itemGuid)) children->Push(ToRecord(*item));
    return NoError;
}

GSErrCode Impl::ACAPI_Element_GetClassificationItems(const API_Guid* elemGuid,
                                                     GS::Array<API_ClassificationPair>* items)
{
    if (elemGuid == nullptr || items == nullptr) return APIERR_BADPARS;
    // The element store has to be asked, because ElementItems gives an empty list both for an
    // unknown element and for one without a classification.
    if (GetElements().Find(*elemGuid) == nullptr) return APIERR_BADID;
    items->Clear();
    for (const API_ClassificationPair& pair : GetClassifications().ElementItems(*elemGuid)) items->Push(pair);
    return NoError;
}

}  // namespace Sim
