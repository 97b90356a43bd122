// Attributes by type, each list in index order with its deleted slots:
// {"pens": [...], "linetypes": [...], ...}; an entry holds the name, GUID and
// flags, the type's fields, its lists (dashes, fill lines, skins), its
// classification items and its property values.
#include "ProjectFileAreas.hpp"

#include "ProjectFileRecords.hpp"

#include "GS/Guid.hpp"

namespace Sim::ProjectFile {

namespace {

using ProjectJson::FieldReader;
using ProjectJson::FieldWriter;

// AttributeTypes() hands out the API type ids through function calls, so the switches here run on
// this enum, which KindOf derives from the list's name in the file.
enum class Kind { Pen, Layer, Linetype, Fill, Composite, Surface, BuildingMaterial };

// Only six names are compared; "buildingMaterials" is reached as the fallback. A list added to
// AttributeTypes() without a line here would therefore be saved and loaded as building materials.
Kind KindOf(const std::string& name)
{
    if (name == "pens") return Kind::Pen;
    if (name == "layers") return Kind::Layer;
    if (name == "linetypes") return Kind::Linetype;
    if (name == "fills") return Kind::Fill;
    if (name == "composites") return Kind::Composite;
    if (name == "surfaces") return Kind::Surface;
    return Kind::BuildingMaterial;
}

// One switch serves both directions: saving passes a FieldWriter with a const record, loading a
// FieldReader with a mutable one. The template parameter A takes up that difference in constness,
// so a field can't be written under one key and read under another.
template <typename V, typename A>
void TypeFields(V& v, A& record, Kind kind)
{
    switch (kind) {
        case Kind::Pen: ProjectJson::PenFields(v, record); break;
        case Kind::Layer: ProjectJson::LayerFields(v, record); break;
        case Kind::Linetype: ProjectJson::LinetypeFields(v, record); break;
        case Kind::Fill: ProjectJson::FillFields(v, record); break;
        case Kind::Composite: ProjectJson::CompositeFields(v, record); break;
        case Kind::Surface: ProjectJson::SurfaceFields(v, record); break;
        case Kind::BuildingMaterial: ProjectJson::BuildingMaterialFields(v, record); break;
    }
}

// Shared by saving and loading like TypeFields, so the keys here are the file format: renaming one
// changes both sides at once, and files written earlier no longer match.
template <typename V, typename L>
void FillLineFields(V& v, L& l)
{
    v("frequency", l.lFreq);
    v("direction", l.lDir);
    v("offsetLine", l.lOffsetLine);
    v("offset", l.lOffset);
    v("partCount", l.lPartNumb);
    v("partOffset", l.lPartOffs);
}

template <typename V, typename S>
void SkinFields(V& v, S& s)
{
    v("buildingMaterial", s.buildingMaterial);
    v("framePen", s.framePen);
    v("flags", s.flagBits);
    v("thickness", s.fillThick);
}

// Describes one line between or beside skins; LoadAttribute checks how many of them a composite
// needs.
template <typename V, typename S>
void SkinLineFields(V& v, S& s)
{
    v("linetype", s.ltypeInde);
    v("pen", s.linePen);
}

// A list of small records through their field table.
template <typename T, typename Fields>
Json::Value SaveRecords(const std::vector<T>& items, Fields fields)
{
    // Starting from an array value makes an empty vector come out as [] and not as null.
    Json::Value out(Json::arrayValue);
    for (const T& item : items) {
        Json::Value o(Json::objectValue);
        FieldWriter w(o);
        fields(w, item);
        // append stores a copy of o, so it has to come after the writer has filled the object.
        out.append(o);
    }
    return out;
}

template <typename T, typename Fields>
std::vector<T> LoadRecords(const At& at, Fields fields)
{
    std::vector<T> out;
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        // The braces zero the record, so a field that the reader does not set stays zero instead
        // of holding an indeterminate value.
        T item{};
        FieldReader r(at.Item(i));
        fields(r, item);
        r.Finish();
        out.push_back(item);
    }
    return out;
}

// The index is not written: the position in the list stands for it, so the entry at [0] is index
// 1. SaveAttributes relies on this by writing every slot in order.
Json::Value SaveAttribute(const SimAttribute& a, Kind kind, API_AttrTypeID type, const PropertyStore& properties)
{
    Json::Value out(Json::objectValue);
    out["name"] = ProjectJson::Text(a.name);
    out["guid"] = ProjectJson::GuidText(a.record.header.guid);
    out["flags"] = a.record.header.flags;
    // Written only when true; the loader takes a missing key as not deleted.
    if (a.deleted) out["deleted"] = true;
    // The writer works on the same object as the lines above, so the type's fields lie flat beside
    // "name" and "guid" and must not reuse those keys.
    FieldWriter fields(out);
    TypeFields(fields, a.record, kind);
    switch (kind) {
        case Kind::Linetype: {
            // The chained assignment puts an empty list into the object and binds a reference to
            // it, so the appends below fill it in place. A linetype without dashes still gets
            // "dashes": [].
            Json::Value& dashes = out["dashes"] = Json::Value(Json::arrayValue);
            for (const API_DashItems& d : a.dashes) {
                Json::Value pair(Json::arrayValue);
                pair.append(d.dash);
                pair.append(d.gap);
                dashes.append(pair);
            }
            break;
        }
        case Kind::Fill: {
            Json::Value& pattern = out["bitPattern"] = Json::Value(Json::arrayValue);
            // The pattern goes out as plain numbers, one per byte; the loader insists on exactly
            // eight.
            for (UInt8 b : a.record.filltype.bitPat) pattern.append(b);
            out["lines"] = SaveRecords(a.fillLines, [](FieldWriter& w, const API_FillLine& l) { FillLineFields(w, l); });
            Json::Value& lengths = out["lineLengths"] = Json::Value(Json::arrayValue);
            for (double l : a.fillLineLengths) lengths.append(l);
            break;
        }
        case Kind::Composite:
            out["skins"] = SaveRecords(a.skins, [](FieldWriter& w, const API_CWallComponent& s) { SkinFields(w, s); });
            out["skinLines"] =
                SaveRecords(a.lines, [](FieldWriter& w, const API_CWallLineComponent& s) { SkinLineFields(w, s); });
            break;
        case Kind::Surface:
            out["texture"] = ProjectJson::Text(a.textureFile);
            break;
        case Kind::BuildingMaterial:
            out["id"] = ProjectJson::Text(a.id);
            out["manufacturer"] = ProjectJson::Text(a.manufacturer);
            out["description"] = ProjectJson::Text(a.description);
            break;
        default: break;
    }
    // An empty classification list is left out, as are empty property values below, and the loader
    // reads a missing key as none.
    if (!a.classificationItems.empty()) out["classification"] = SaveItemList(a.classificationItems);
    Json::Value values(Json::arrayValue);
    // Attribute values are looked up by type and index, not by GUID, so the index comes from the
    // record's own header.
    const Int32 index = ACAPI_AttributeIndexValue(a.record.header.index);
    // Definitions are walked and not stored values, so entries follow the definitions' order, and
    // a definition without a value for this attribute gives no entry.
    for (const API_PropertyDefinition* d : properties.DefinitionsFor(type))
        if (const API_PropertyValue* v = properties.Value(type, index, d->guid)) {
            Json::Value entry(Json::objectValue);
            entry["definition"] = ProjectJson::GuidText(d->guid);
            entry["value"] = SavePropertyValue(*v);
            values.append(entry);
        }
    if (!values.empty()) out["properties"] = values;
    return out;
}

// Builds the attribute from its JSON alone. The type id, a replacement for a null GUID and the
// property values are left to LoadAttributes, since values need the index that exists only after
// the attribute is appended.
SimAttribute LoadAttribute(const At& at, Kind kind, const Staged& staged)
{
    SimAttribute a;
    FieldReader fields(at);
    fields("flags", a.record.header.flags);
    fields("guid", a.record.header.guid);
    TypeFields(fields, a.record, kind);
    // These keys are read by hand below, so they are announced to the reader before Finish checks
    // for unknown ones. The list is the same for each kind; a kind reads only its own keys from
    // it.
    for (const char* key : {"name", "deleted", "classification", "properties", "dashes", "bitPattern", "lines",
                            "lineLengths", "skins", "skinLines", "texture", "id", "manufacturer", "description"})
        fields.Allow(key);
    fields.Finish();
    if (at.Has("name")) a.name = at.Member("name").Text();
    // A missing and an empty name end here alike, so the message points at the attribute, not at a
    // "name" member that may not exist. Deleted entries need a name too.
    if (a.name.IsEmpty()) at.Fail("the attribute has no name");
    // A name that would have to be cut is refused rather than shortened, because a silent cut
    // could make two names equal or break a lookup by name.
    if (a.name != CutToNameLimit(a.name)) at.Member("name").Fail("the name is longer than 255 bytes");
    if (at.Has("deleted")) a.deleted = at.Member("deleted").Bool();
    // A missing key leaves the target text as it was, so these texts are optional.
    auto text = [&](const char* key, GS::UniString& target) {
        if (at.Has(key)) target = at.Member(key).Text();
    };
    switch (kind) {
        case Kind::Linetype:
            if (at.Has("dashes")) {
                const At dashes = at.Member("dashes");
                for (Json::ArrayIndex i = 0; i < dashes.Size(); ++i) {
                    const At pair = dashes.Item(i);
                    if (pair.Size() != 2) pair.Fail("a pair [dash, gap] is expected");
                    a.dashes.push_back(API_DashItems{pair.Item(0).Number(), pair.Item(1).Number()});
                }
            }
            // The count follows the list unless the file states "items" itself, in which case
            // TypeFields has already read it. Three pairs without "items" give nItems = 3.
            if (!at.Has("items")) a.record.linetype.nItems = static_cast<Int32>(a.dashes.size());
            break;
        case Kind::Fill:
            if (at.Has("bitPattern")) {
                const At pattern = at.Member("bitPattern");
                // The size is checked before the loop because bitPat is filled by fixed indexes 0
                // to 7.
                if (pattern.Size() != 8) pattern.Fail("eight bytes are expected");
                for (Json::ArrayIndex i = 0; i < 8; ++i)
                    a.record.filltype.bitPat[i] = static_cast<UInt8>(pattern.Item(i).Integer(0, 255));
            }
            if (at.Has("lines"))
                a.fillLines = LoadRecords<API_FillLine>(at.Member("lines"), [](FieldReader& r, API_FillLine& l) {
                    FillLineFields(r, l);
                });
            if (at.Has("lineLengths")) {
                const At lengths = at.Member("lineLengths");
                for (Json::ArrayIndex i = 0; i < lengths.Size(); ++i) a.fillLineLengths.push_back(lengths.Item(i).Number());
            }
            // Same rule as for dashes: an explicit "lineCount" wins, otherwise the number of
            // loaded lines is used.
            if (!at.Has("lineCount")) a.record.filltype.linNumb = static_cast<Int32>(a.fillLines.size());
            break;
        case Kind::Composite:
            if (at.Has("skins"))
                a.skins = LoadRecords<API_CWallComponent>(at.Member("skins"), [](FieldReader& r, API_CWallComponent& s) {
                    SkinFields(r, s);
                });
            if (at.Has("skinLines"))
                a.lines = LoadRecords<API_CWallLineComponent>(
                    at.Member("skinLines"), [](FieldReader& r, API_CWallLineComponent& s) { SkinLineFields(r, s); });
            // Lines bound the skins on both sides: three skins need four lines. A composite with
            // neither list fails as well, since 0 is not 0 + 1.
            if (a.lines.size() != a.skins.size() + 1)
                at.Fail("a composite has one skin line more than skins (" + std::to_string(a.skins.size()) + " skins, " +
                        std::to_string(a.lines.size()) + " skin lines)");
            // Must follow the loading of the skins, as the count and the total thickness below are
            // derived from them when the file leaves them out.
            if (!at.Has("skinCount")) a.record.compWall.nComps = static_cast<Int16>(a.skins.size());
            // Skins of 0.02, 0.2 and 0.03 add up to 0.25. A thickness given in the file is kept
            // and not compared with this sum.
            if (!at.Has("totalThickness"))
                for (const API_CWallComponent& s : a.skins) a.record.compWall.totalThick += s.fillThick;
            break;
        case Kind::Surface: text("texture", a.textureFile); break;
        case Kind::BuildingMaterial:
            text("id", a.id);
            text("manufacturer", a.manufacturer);
            text("description", a.description);
            break;
        default: break;
    }
    // The GUIDs are looked up in the staged classifications, so these must be loaded before the
    // attributes.
    if (at.Has("classification")) a.classificationItems = LoadItemList(at.Member("classification"), staged.classifications);
    return a;
}

}  // namespace

// The one list of attribute types, used for saving, for loading and for checking the keys. It
// holds function pointers, so a type id is fetched only when type() is called. The static vector
// is built on first use, and the returned reference stays valid.
const std::vector<AttributeTypeName>& AttributeTypes()
{
    static const std::vector<AttributeTypeName> types = {
        {"pens", &AttrType::Pen},           {"linetypes", &AttrType::Linetype},
        {"fills", &AttrType::Fill},         {"surfaces", &AttrType::Surface},
        {"layers", &AttrType::Layer},       {"buildingMaterials", &AttrType::BuildingMaterial},
        {"composites", &AttrType::Composite}};
    return types;
}

Json::Value SaveAttributes(AttributeStore& attributes, const PropertyStore& properties)
{
    Json::Value out(Json::objectValue);
    for (const AttributeTypeName& t : AttributeTypes()) {
        const API_AttrTypeID type = t.type();
        const AttributeTable& table = *attributes.Table(type);
        Json::Value& list = out[t.name] = Json::Value(Json::arrayValue);
        // Table indexes run from 1 to Count() inclusive. Deleted slots are written too: leaving
        // out slot 2 would turn index 3 into 2 on loading and misdirect whatever refers to it by
        // number.
        for (Int32 i = 1; i <= table.Count(); ++i)
            list.append(SaveAttribute(*table.At(i), KindOf(t.name), type, properties));
    }
    return out;
}

// Fills the staged tables in list order, which gives each attribute back its index. The staged
// classifications and property definitions have to be in place first, as both are looked up here.
void LoadAttributes(const At& at, Staged& staged)
{
    std::set<std::string> names;
    for (const AttributeTypeName& t : AttributeTypes()) names.insert(t.name);
    // A misspelt list name is reported instead of being passed over, which would load the project
    // without those attributes.
    at.Object().OnlyMembers(names);
    for (const AttributeTypeName& t : AttributeTypes()) {
        const API_AttrTypeID type = t.type();
        AttributeTable& table = *staged.attributes.Table(type);
        // Cleared before the test for the key, so a type missing from the file ends up empty
        // rather than keeping earlier contents.
        table = AttributeTable();
        if (!at.Has(t.name)) continue;
        const At list = at.Member(t.name);
        for (Json::ArrayIndex i = 0; i < list.Size(); ++i) {
            const At item = list.Item(i);
            SimAttribute a = LoadAttribute(item, KindOf(t.name), staged);
            a.record.header.typeID = type;
            // A missing or null GUID is replaced by a fresh one, so it is optional for attributes,
            // unlike for classifications and elements.
            if (APIGuid2GSGuid(a.record.header.guid).IsNull()) a.record.header.guid = GSGuid2APIGuid(GS::Guid::Generate());
            Int32 index = 0;
            if (a.deleted) {
                // A deleted entry takes up its slot to keep later indexes right, but skips the
                // name test, so it may share its name with another entry.
                index = table.AppendDeleted(std::move(a));
            } else {
                // FindByName gives a 1-based index, or 0 for no match. The message counts like the
                // file, so index 3 is shown as [2].
                if (const Int32 taken = table.FindByName(a.name))
                    item.Member("name").Fail("the name is taken by " + std::string(t.name) + "[" +
                                             std::to_string(taken - 1) + "]");
                index = table.Append(std::move(a));
            }
            if (!item.Has("properties")) continue;
            const At values = item.Member("properties");
            for (Json::ArrayIndex k = 0; k < values.Size(); ++k) {
                const At entry = values.Item(k);
                entry.Object().OnlyMembers({"definition", "value"});
                const API_Guid definition = entry.Member("definition").Guid();
                // Checked against this attribute type, so a definition that exists only for
                // another type is refused here.
                if (staged.properties.Definition(definition, type) == nullptr)
                    entry.Member("definition").Fail("no property definition of this attribute type");
                staged.properties.SetValue(type, index, definition, LoadPropertyValue(entry.Member("value")));
            }
        }
    }
    // Layer 1 must exist and be in use; ElementLoader::Load puts elements without a "layer" key on
    // it. Count() is tested first so that At(1) is not dereferenced on an empty table.
    if (staged.attributes.Layers().Count() == 0 || staged.attributes.Layers().At(1)->deleted)
        at.Fail("a project holds its first layer");
}

}  // namespace Sim::ProjectFile
