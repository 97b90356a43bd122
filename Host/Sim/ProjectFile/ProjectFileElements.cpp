// Elements in creation order: {guid, type, story, layer, modiStamp, the record
// block of the type ("wall", "slab", "opening", ...), "polygon", "params",
// "userData", "classification", "properties"}. Memo lists are 1-based in the
// host; the file lists their items from 1 and the loader puts the leading
// entry back (a zero point, a zero end, the largest vertex id).
#include "ProjectFileAreas.hpp"

#include "ProjectFileRecords.hpp"

#include "GS/Guid.hpp"
#include "Sim/Outlines.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Sim::ProjectFile {

namespace {

using ProjectJson::FieldReader;
using ProjectJson::FieldWriter;
using ProjectJson::NamedValue;

// Read both ways: saving looks up the name for a type id, loading the id for a name. The names are
// part of the file format.
const NamedValue kElementTypes[] = {{"wall", API_WallID},   {"column", API_ColumnID}, {"beam", API_BeamID},
                                    {"window", API_WindowID}, {"door", API_DoorID},   {"object", API_ObjectID},
                                    {"lamp", API_LampID},   {"slab", API_SlabID},     {"roof", API_RoofID},
                                    {"mesh", API_MeshID},   {"zone", API_ZoneID},     {"shell", API_ShellID}};

// Leaves out entry 0 of the coordinates, contour ends and vertex ids, which LoadPolygon puts back.
// The numbers in "pends" and "arcs" are not shifted, so they count points from 1: point 1 is
// coords[0] in the file.
Json::Value SavePolygon(const ElementMemoData& memo)
{
    Json::Value out(Json::objectValue);
    Json::Value& coords = out["coords"] = Json::Value(Json::arrayValue);
    for (size_t i = 1; i < memo.coords.size(); ++i) {
        Json::Value point(Json::arrayValue);
        point.append(memo.coords[i].x);
        point.append(memo.coords[i].y);
        coords.append(point);
    }
    Json::Value& pends = out["pends"] = Json::Value(Json::arrayValue);
    for (size_t i = 1; i < memo.pends.size(); ++i) pends.append(memo.pends[i]);
    Json::Value& arcs = out["arcs"] = Json::Value(Json::arrayValue);
    // The arc list has no leading entry, so it is written from its first item.
    for (const API_PolyArc& a : memo.parcs) {
        Json::Value arc(Json::arrayValue);
        arc.append(a.begIndex);
        arc.append(a.endIndex);
        arc.append(a.arcAngle);
        arcs.append(arc);
    }
    Json::Value& ids = out["vertexIDs"] = Json::Value(Json::arrayValue);
    for (size_t i = 1; i < memo.vertexIDs.size(); ++i) ids.append(memo.vertexIDs[i]);
    return out;
}

// The outline as the host accepts it: contour ends rising to the last point,
// every contour closed on its first point with three corners at least, arcs on
// edges of the outline. Vertex ids, when the file leaves them out, number the
// corners as the host does (a closing point repeats its contour's first id).
void LoadPolygon(const At& at, ElementMemoData& memo)
{
    at.Object().OnlyMembers({"coords", "pends", "arcs", "vertexIDs"});
    const At coords = at.Member("coords");
    // With the zero point in front, point n of the outline lies at index n, and the ends and arcs
    // can be used as indexes directly.
    memo.coords.assign(1, API_Coord{0.0, 0.0});
    for (Json::ArrayIndex i = 0; i < coords.Size(); ++i) {
        const At p = coords.Item(i);
        if (p.Size() != 2) p.Fail("a point [x, y] is expected");
        memo.coords.push_back(API_Coord{p.Item(0).Number(), p.Item(1).Number()});
    }
    // Counts the points of the file without the leading entry, so it is also the highest valid
    // point number.
    const Int32 nCoords = static_cast<Int32>(coords.Size());
    const At pends = at.Member("pends");
    memo.pends.assign(1, 0);
    for (Json::ArrayIndex i = 0; i < pends.Size(); ++i) {
        const Int32 end = static_cast<Int32>(pends.Item(i).Integer(1, nCoords));
        // A contour starts right after the previous end; the leading 0 makes the first one start
        // at point 1. Ends 5 and 9 give contours 1 to 5 and 6 to 9.
        const Int32 begin = memo.pends.back() + 1;
        // Four points are the least: a triangle with its closing point. The test also forces the
        // ends to rise, since an end at or before the previous one gives a count below 1.
        if (end - begin + 1 < 4) pends.Item(i).Fail("a contour has three corners and its closing point at least");
        const API_Coord& a = memo.coords[static_cast<size_t>(begin)];
        const API_Coord& b = memo.coords[static_cast<size_t>(end)];
        // Both coordinates are compared with a small tolerance, so rounding in the written numbers
        // does not break a closed contour.
        if (std::fabs(a.x - b.x) > 1e-9 || std::fabs(a.y - b.y) > 1e-9)
            pends.Item(i).Fail("the contour does not end on its first point");
        memo.pends.push_back(end);
    }
    // Catches points left over after the last contour. With no ends listed, back() is the leading
    // 0, which passes only if there are no points either.
    if (memo.pends.back() != nCoords) pends.Fail("the last contour must end on the last point");
    memo.parcs.clear();
    if (at.Has("arcs")) {
        const At arcs = at.Member("arcs");
        for (Json::ArrayIndex i = 0; i < arcs.Size(); ++i) {
            const At a = arcs.Item(i);
            if (a.Size() != 3) a.Fail("an arc [begin, end, angle] is expected");
            memo.parcs.push_back(API_PolyArc{static_cast<Int32>(a.Item(0).Integer(1, nCoords)),
                                             static_cast<Int32>(a.Item(1).Integer(1, nCoords)), a.Item(2).Number()});
        }
    }
    memo.vertexIDs.assign(1, 0);
    if (at.Has("vertexIDs")) {
        const At ids = at.Member("vertexIDs");
        // Closing points count too, so the list is as long as "coords".
        if (static_cast<Int32>(ids.Size()) != nCoords) ids.Fail("one vertex id per point is expected");
        for (Json::ArrayIndex i = 0; i < ids.Size(); ++i)
            memo.vertexIDs.push_back(static_cast<UInt32>(ids.Item(i).Integer(0, UINT32_MAX)));
    } else {
        UInt32 id = 0;
        for (size_t c = 1; c < memo.pends.size(); ++c) {
            // Taken before id advances, so the closing point can repeat it. With ends 5 and 9,
            // points 1 to 5 get 1, 2, 3, 4, 1 and points 6 to 9 get 5, 6, 7, 5.
            const UInt32 first = id + 1;
            for (Int32 p = memo.pends[c - 1] + 1; p <= memo.pends[c]; ++p)
                memo.vertexIDs.push_back(p == memo.pends[c] ? first : ++id);
        }
    }
    // Must come after the ids are filled in. The leading 0 is part of the search, so there is a
    // largest element even without points; in the example above entry 0 becomes 7.
    memo.vertexIDs[0] = *std::max_element(memo.vertexIDs.begin(), memo.vertexIDs.end());
}

// Reads the library part index from the part of the record that fits the type. Other types give 0,
// which passes the range check in Load.
Int32 LibIndOf(const API_Element& e)
{
    switch (e.header.typeID) {
        case API_WindowID: case API_DoorID: return e.window.openingBase.libInd;
        case API_ObjectID: case API_LampID: return e.object.libInd;
        default: return 0;
    }
}

}  // namespace

Json::Value SaveElement(const SimElement& element, const ClassificationStore& classifications,
                        const PropertyStore& properties)
{
    const API_Element& e = element.record;
    Json::Value out(Json::objectValue);
    out["guid"] = ProjectJson::GuidText(e.header.guid);
    out["type"] = ProjectJson::NameOrNumber(kElementTypes, e.header.typeID);
    out["story"] = e.header.floorInd;
    out["layer"] = ACAPI_AttributeIndexValue(e.header.layer);
    out["modiStamp"] = e.header.modiStamp;
    // A type without a block key gets only the common fields and the lists below.
    if (const char* key = ProjectJson::ElementBlockKey(e.header.typeID)) {
        Json::Value& block = out[key] = Json::Value(Json::objectValue);
        FieldWriter fields(block);
        ProjectJson::ElementFields(fields, e);
    }
    if (!element.memo.coords.empty()) out["polygon"] = SavePolygon(element.memo);
    if (!element.memo.params.empty())
        out["params"] = SaveParams(element.memo.Params());
    if (element.userData.present) {
        Json::Value& data = out["userData"] = Json::Value(Json::objectValue);
        data["version"] = element.userData.version;
        data["platformSign"] = element.userData.platformSign;
        // The user data is raw bytes, which JSON text can't hold, so it goes out as base64.
        data["data"] = ProjectJson::Base64(element.userData.data);
    }
    std::vector<API_Guid> items;
    // Only the item GUIDs are saved from the pairs; loading passes them to Classify again.
    for (const API_ClassificationPair& pair : classifications.ElementItems(e.header.guid)) items.push_back(pair.itemGuid);
    if (!items.empty()) out["classification"] = SaveItemList(items);
    Json::Value values(Json::arrayValue);
    for (const API_PropertyDefinition* d : properties.ElementDefinitions())
        if (const API_PropertyValue* v = properties.ElementValue(e.header.guid, d->guid)) {
            Json::Value entry(Json::objectValue);
            entry["definition"] = ProjectJson::GuidText(d->guid);
            entry["value"] = SavePropertyValue(*v);
            values.append(entry);
        }
    if (!values.empty()) out["properties"] = values;
    return out;
}

// One loader serves the whole list: it gathers the owners of openings during the Load calls for
// the check in Finish.
ElementLoader::ElementLoader(Staged& staged) : staged(staged) {}

// Builds one element locally, checks it against the staged data and moves it into the store last.
// Stories, attributes, library parts, classifications and property definitions must therefore be
// staged before the first call.
void ElementLoader::Load(const At& item)
{
    const AttributeTable& layers = *staged.attributes.Table(AttrType::Layer());
    const Int32 parts = staged.libraryParts.Count();
    item.Object();
    SimElement element;
    API_Element& e = element.record;
    const At type = item.Member("type");
    e.header.typeID = static_cast<API_ElemTypeID>(ProjectJson::ValueOfNameOrNumber(kElementTypes, type, 0));
    // The type is read first because it picks the defaults. They replace the whole record, header
    // included, so this has to precede the field reading; fields absent from the file then keep
    // the tool's values.
    if (const ToolDefaults* tool = defaults.Of(e.header.typeID)) e = tool->record;
    FieldReader head(item);
    head("guid", e.header.guid);
    head("story", e.header.floorInd);
    // An element without a "layer" key goes on layer 1, whatever layer the defaults carry, because
    // the header is set from this number.
    Int32 layer = 1;
    head("layer", layer);
    e.header.layer = ACAPI_MakeAttributeIndex(layer);
    head("modiStamp", e.header.modiStamp);
    const char* key = ProjectJson::ElementBlockKey(e.header.typeID);
    for (const char* allowed : {"type", "polygon", "params", "userData", "classification", "properties"})
        head.Allow(allowed);
    if (key != nullptr) head.Allow(key);
    head.Finish();
    if (key != nullptr && item.Has(key)) {
        FieldReader block(item.Member(key));
        ProjectJson::ElementFields(block, e);
        block.Finish();
    }

    // The checks from here to the library part run before anything of this element is staged.
    if (APIGuid2GSGuid(e.header.guid).IsNull()) item.Fail("the element has no GUID");
    if (staged.elements.Find(e.header.guid) != nullptr) item.Member("guid").Fail("the GUID is taken by another element");
    if (!staged.stories.Has(e.header.floorInd)) item.Member("story").Fail("no such story");
    // The number is the 1-based table index; a deleted slot is refused like a missing one.
    const SimAttribute* layerAttribute = layers.At(layer);
    if (layerAttribute == nullptr || layerAttribute->deleted) item.Member("layer").Fail("no such layer");
    const Int32 libInd = LibIndOf(e);
    // 0 is accepted and stands for no part. In a project with 12 parts, 0 to 12 pass.
    if (libInd < 0 || libInd > parts)
        item.Member(key).Member("libInd").Fail("no such library part (the project has " + std::to_string(parts) + ")");
    // The owning wall may come later in the list, so it can't be looked up yet. The path is kept
    // as text for the message in Finish.
    if (e.header.typeID == API_WindowID || e.header.typeID == API_DoorID) openings.emplace_back(e.window.owner, item.Path());

    if (item.Has("polygon")) LoadPolygon(item.Member("polygon"), element.memo);
    // Takes the loaded outline, so it must come after LoadPolygon. It runs without a "polygon" key
    // too, and after the block's fields have been read.
    SetOutlineCounts(e, element.memo);
    if (item.Has("params")) element.memo.SetParams(LoadParams(item.Member("params")));
    if (item.Has("userData")) {
        const At data = item.Member("userData");
        FieldReader fields(data);
        fields("version", element.userData.version);
        fields("platformSign", element.userData.platformSign);
        fields.Allow("data");
        fields.Finish();
        // The key alone marks the data as present, so a block without "data" loads as present with
        // no bytes.
        element.userData.present = true;
        if (data.Has("data")) element.userData.data = ProjectJson::FromBase64(data.Member("data"));
    }
    const API_Guid guid = e.header.guid;
    if (item.Has("classification"))
        for (const API_Guid& g : LoadItemList(item.Member("classification"), staged.classifications))
            staged.classifications.Classify(guid, g);
    if (item.Has("properties")) {
        const At values = item.Member("properties");
        for (Json::ArrayIndex k = 0; k < values.Size(); ++k) {
            const At entry = values.Item(k);
            entry.Object().OnlyMembers({"definition", "value"});
            const API_Guid definition = entry.Member("definition").Guid();
            if (staged.properties.ElementDefinition(definition) == nullptr)
                entry.Member("definition").Fail("no such element property definition");
            staged.properties.SetElementValue(guid, definition, LoadPropertyValue(entry.Member("value")));
        }
    }
    // The element is moved from here, and e refers into it, so neither may be read after this
    // line.
    staged.elements.Load(std::move(element));
}

// To be called once all elements are loaded. It fails if an opening's owner is missing or is an
// element other than a wall.
void ElementLoader::Finish() const
{
    for (const auto& opening : openings) {
        const SimElement* owner = staged.elements.Find(opening.first);
        // The message is put together by hand from the kept path: for an item at "elements[4]" it
        // starts with "elements[4].opening.owner".
        if (owner == nullptr || owner->record.header.typeID != API_WallID)
            throw ProjectJson::Error(opening.second + ".opening.owner: the opening's owner is no wall of the project");
    }
}

void LoadElements(const At& at, Staged& staged)
{
    ElementLoader loader(staged);
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) loader.Load(at.Item(i));
    loader.Finish();
}

}  // namespace Sim::ProjectFile
