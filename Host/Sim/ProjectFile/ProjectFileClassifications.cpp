// Classification systems with their item trees: [{guid, name, items: [{guid, id, name, children}]}].
#include "ProjectFileAreas.hpp"

namespace Sim::ProjectFile {

namespace {

// Recurses through the store, writing each item with its whole subtree nested under it. A leaf
// gets no "children" key.
Json::Value SaveItem(const ClassificationStore& store, const SimClassificationItem& item)
{
    Json::Value out(Json::objectValue);
    out["guid"] = ProjectJson::GuidText(item.guid);
    out["id"] = ProjectJson::Text(item.id);
    out["name"] = ProjectJson::Text(item.name);
    const auto children = store.Children(item.guid);
    if (!children.empty()) {
        Json::Value& list = out["children"] = Json::Value(Json::arrayValue);
        for (const SimClassificationItem* child : children) list.append(SaveItem(store, *child));
    }
    return out;
}

// Items of a system (parent null) or of an item.
void LoadItems(const At& list, ClassificationStore& store, const API_Guid& system, const API_Guid& parent)
{
    // Works from the top down: an item is added before its children, because AddChildItem finds
    // the parent by its GUID.
    for (Json::ArrayIndex i = 0; i < list.Size(); ++i) {
        const At item = list.Item(i);
        item.Object().OnlyMembers({"guid", "id", "name", "children"});
        const API_Guid guid = item.Member("guid").Guid();
        // The null GUID can't name an item: as a parent it means the top level, and as a result of
        // adding it means refusal.
        if (APIGuid2GSGuid(guid).IsNull()) item.Fail("the item has no GUID");
        const GS::UniString id = item.Has("id") ? item.Member("id").Text() : GS::UniString();
        const GS::UniString name = item.Has("name") ? item.Member("name").Text() : GS::UniString();
        // The system is passed only for top-level items; a child is placed through its parent's
        // GUID alone.
        const API_Guid added = APIGuid2GSGuid(parent).IsNull() ? store.AddItem(system, id, name, guid)
                                                                : store.AddChildItem(parent, id, name, guid);
        if (APIGuid2GSGuid(added).IsNull()) item.Member("guid").Fail("the GUID is taken by another item");
        // The item just added becomes the parent for the next level, while the system is handed
        // down unchanged.
        if (item.Has("children")) LoadItems(item.Member("children"), store, system, guid);
    }
}

}  // namespace

// Systems and items keep the store's order, and "items" is written even when empty.
Json::Value SaveClassifications(const ClassificationStore& store)
{
    Json::Value out(Json::arrayValue);
    for (const SimClassificationSystem& system : store.Systems()) {
        Json::Value s(Json::objectValue);
        s["guid"] = ProjectJson::GuidText(system.guid);
        s["name"] = ProjectJson::Text(system.name);
        Json::Value& items = s["items"] = Json::Value(Json::arrayValue);
        for (const SimClassificationItem* item : store.RootItems(system.guid)) items.append(SaveItem(store, *item));
        out.append(s);
    }
    return out;
}

// Adds to the given store without clearing it, so a GUID already held there counts as taken.
void LoadClassifications(const At& at, ClassificationStore& store)
{
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        const At system = at.Item(i);
        system.Object().OnlyMembers({"guid", "name", "items"});
        const API_Guid guid = system.Member("guid").Guid();
        if (APIGuid2GSGuid(guid).IsNull()) system.Fail("the system has no GUID");
        const GS::UniString name = system.Has("name") ? system.Member("name").Text() : GS::UniString();
        // The system must be in the store before LoadItems adds items to it. A null result means
        // that the GUID was refused.
        if (APIGuid2GSGuid(store.AddSystem(name, guid)).IsNull())
            system.Member("guid").Fail("the GUID is taken by another system");
        // The null parent makes this first call add top-level items.
        if (system.Has("items")) LoadItems(system.Member("items"), store, guid, APINULLGuid);
    }
}

Json::Value SaveItemList(const std::vector<API_Guid>& items)
{
    Json::Value out(Json::arrayValue);
    for (const API_Guid& g : items) out.append(ProjectJson::GuidText(g));
    return out;
}

// Used for attributes and elements alike. The trees must be loaded first, because a GUID that the
// store doesn't hold stops the load at its place in the list. Order and repeats are kept as they
// stand.
std::vector<API_Guid> LoadItemList(const At& at, const ClassificationStore& store)
{
    std::vector<API_Guid> items;
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        const API_Guid g = at.Item(i).Guid();
        if (store.Item(g) == nullptr) at.Item(i).Fail("no such classification item");
        items.push_back(g);
    }
    return items;
}

}  // namespace Sim::ProjectFile
