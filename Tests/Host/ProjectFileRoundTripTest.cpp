// A project saved and opened again holds what it held, area by area: stories,
// attributes of every type (deleted slots, lists, properties, classifications),
// classification trees, property groups and definitions, library parts with
// their parameters and files, the library list, and elements with their
// records, memos, user data, classifications and property values.
#include "Support/ModelFixture.hpp"
#include "Support/TempFolder.hpp"

#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/LibraryList.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/ProjectFile/ProjectFile.hpp"
#include "Sim/Properties.hpp"
#include "Sim/Stories.hpp"
#include "Sim/Undo.hpp"

#include "GS/Guid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Fills the host's global stores with a model, saves it, copies the stores, changes the live
// model, then opens the file and compares the result with the copies. BuildEveryArea adds things
// in dependency order and returns their guids, Snapshot holds the copies, and the Compare
// functions name the first difference they meet, or give an empty string. The stores are shared
// through the Sim getters, so the order of save, snapshot, change and open matters. A second test
// opens hand-written text and checks the values filled in for what it leaves out.
API_Guid G(const char* text) { return GSGuid2APIGuid(GS::Guid(text)); }

// Read in binary, so comparing two results compares the files byte for byte. A file that can't be
// opened gives an empty string, not an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

API_PropertyValue TextValue(const char16_t* text)
{
    API_PropertyValue v;
    v.variantStatus = API_VariantStatusNormal;
    v.singleVariant.type = API_PropertyStringValueType;
    v.singleVariant.uniStringValue = text;
    return v;
}

// Guids rather than pointers, because opening a project replaces the contents of the stores while
// an element keeps its guid through the file.
struct Model {
    API_Guid wall, window, door, slab, roof, shell, column, object, lamp, zone;
    API_Guid system, item, child;
    API_Guid elementDefinition, attributeDefinition;
};

// Every area of the host with values other than a new project's.
Model BuildEveryArea(const std::string& root)
{
    Model m;
    ModelFixture::SetStories(-1, {{u"Cellar", -2.5}, {u"Ground Floor", 0.0}, {u"Attic \u00e9", 3.2}});
    // The current story and the database offset are moved off zero, because CompareStories checks
    // both and a value that was never saved could otherwise pass as a default.
    Sim::GetStories().GoTo(1);
    Sim::GetStories().databaseOffset = API_Coord{12.5, -3.25};

    Sim::ClassificationStore& cs = Sim::GetClassifications();
    // Each level needs the guid of the one above it, so the system comes first, then the item,
    // then its child. The second system holds a root item of its own, which shows whether items
    // return under the right system.
    m.system = cs.AddSystem(u"System One");
    m.item = cs.AddItem(m.system, u"A", u"Walls");
    m.child = cs.AddChildItem(m.item, u"A.1", u"Outer Walls");
    cs.AddItem(cs.AddSystem(u"System Two"), u"X");

    Sim::PropertyStore& ps = Sim::GetProperties();
    API_PropertyGroup group;
    group.name = u"Group";
    group.description = u"described";
    // The group goes in before the definition, which has to carry the guid returned here.
    const API_Guid groupGuid = ps.AddGroup(group);
    API_PropertyDefinition list = Sim::MakePropertyDefinition(u"Tags", API_PropertyStringValueType, false);
    list.groupGuid = groupGuid;
    list.collectionType = API_PropertyListCollectionType;
    list.measureType = API_PropertyLengthMeasureType;
    list.description = u"a list";
    // The default is an expression here rather than a plain value. SameDefinition checks the flag,
    // the number of expressions and the text of each.
    list.defaultValue.hasExpression = true;
    list.defaultValue.propertyExpressions.Push(u"{Property:Height} * 2");
    list.availability.Push(m.child);
    API_Variant choice;
    choice.type = API_PropertyIntegerValueType;
    choice.intValue = 7;
    // SameDefinition compares possible values by intValue alone, so the choice carries its content
    // there, as the number 7.
    list.possibleEnumValues.Push(choice);
    m.elementDefinition = ps.AddElementDefinition(list);
    // A measure the file has no name for travels as its number.
    API_PropertyDefinition supplier = Sim::MakePropertyDefinition(u"Supplier", API_PropertyRealValueType);
    supplier.measureType = static_cast<API_PropertyMeasureType>(9);
    // One definition serves two attribute types. CompareProperties checks this type list next to
    // the definition itself.
    m.attributeDefinition =
        ps.AddDefinition(supplier, {Sim::AttrType::BuildingMaterial(), Sim::AttrType::Surface()});

    Sim::AttributeStore& a = Sim::GetAttributes();
    a.AddStandardAttributes();
    a.AddDashedLinetype(u"Dash Dot", 0.02, {{0.01, 0.003}, {0.001, 0.006}});
    // AddFill returns the new fill's index. It is used to reach the slot again for the fields set
    // afterwards, and it is also passed to the textured surface.
    const Int32 hatch = a.AddFill(u"Hatch", APIFill_Vector, {API_FillLine{2.0, 0.5, 0.1, {0.2, 0.3}, 3, 0, 4}}, 0.1, 0.2, 0.3);
    // The lengths lie in a list of their own beside the fill lines, so CompareAttributes compares
    // them separately from the record and from the lines.
    a.Fills().At(hatch)->fillLineLengths = {0.5, 0.25, 0.125};
    a.Fills().At(hatch)->record.filltype.bitPat[3] = 0xA5;
    a.Fills().At(hatch)->record.filltype.percent = 0.4;
    const Int32 textured = a.AddSurface(u"Textured", hatch, u"Bricks.png");
    a.Surfaces().At(textured)->record.material.texture.xSize = 0.24;
    a.Surfaces().At(textured)->record.material.emissionRGB = API_RGBColor{0.1, 0.2, 0.3};
    a.AddLayer(u"Locked Layer", APILay_Locked, 5);
    const Int32 gone = a.AddLayer(u"Gone Layer");
    // Deleting keeps the slot, so later indices don't move. The deleted layer stays at 3 and the
    // next one with its name gets 4, which the test checks after opening.
    a.Layers().Delete(gone);
    a.AddLayer(u"Gone Layer");  // a live one of a deleted one's name
    Sim::AttributeStore::BuildingMaterialValues values;
    values.id = u"ID-1";
    values.manufacturer = u"Maker";
    values.description = u"Described \u00fc";
    values.embodiedCarbon = 1.5;
    // Attributes refer to each other by index, so the surface must exist before the material that
    // names it, and the file has to bring both back at the same indices.
    values.cutMaterial = textured;
    const Int32 material = a.AddBuildingMaterial(u"Material \u00c5", values);
    a.BuildingMaterials().At(material)->classificationItems = {m.item};
    ps.SetValue(Sim::AttrType::BuildingMaterial(), material, m.attributeDefinition, [] {
        API_PropertyValue v;
        v.variantStatus = API_VariantStatusNormal;
        v.singleVariant.type = API_PropertyRealValueType;
        // In doubles this sum is 0.30000000000000004, not 0.3. SameValue compares with ==, so a
        // file that wrote fewer than 17 significant digits would fail here.
        v.singleVariant.doubleValue = 0.1 + 0.2;
        return v;
    }());
    // Leaves a deleted slot at the start of the table. The wall below still names composite 1, so
    // its record must come back with that index unchanged.
    a.Composites().Delete(1);

    // Library parts: one whose file the project carries, one outside the root, one without a file.
    const std::string inside = root + "/Library/Door.gsm";
    fs::create_directories(root + "/Library");
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the project is saved.
    std::ofstream(inside) << "! a door\nLINE2 0, 0, 1, 1\n";
    const std::string outside = fs::temp_directory_path().string() + "/tolvane-outside-part.gsm";
    std::ofstream(outside) << "outside";
    Sim::SimLibPart door;
    door.type = APILib_DoorID;
    door.name = u"Door";
    door.fileName = u"Door.gsm";
    door.filePath = GS::UniString(inside, GS::CC_UTF8);
    door.mainGuid = GS::Guid("11111111-2222-3333-4444-555555555555");
    door.revisionGuid = GS::Guid("66666666-7777-8888-9999-AAAAAAAAAAAA");
    Sim::AddParam(door.defaults, Sim::MakeParam(APIParT_Length, "A", 0.9, u"Width \u00d8"));
    // The quotes and the line break have to be escaped in the JSON text and restored on opening,
    // or the parameter changes or the file no longer parses.
    Sim::AddParam(door.defaults, Sim::MakeTextParam("note", u"said \"so\"\n"));
    // Six values fill the 2 by 3 array. Array contents are held in paramArrays and paramTexts,
    // apart from the parameter records, and are compared there.
    Sim::AddParam(door.defaults, Sim::MakeArrayParam(APIParT_Mater, "mats", 2, 3), {1, 2, 3, 4, 5, 6});
    // The second text is empty, so a reader that dropped empty entries would return one text
    // instead of two.
    Sim::AddParam(door.defaults, Sim::MakeArrayParam(APIParT_CString, "names", 1, 2), {}, {u"one", u""});
    door.defaults.params[0].flags = 0x12;
    // The returned index is what the window and door are created with, so the order in which parts
    // are added matters.
    const Int32 doorPart = Sim::GetLibraryParts().Add(door);
    Sim::SimLibPart object = Sim::GeneralObjectPart();
    object.filePath = GS::UniString(outside, GS::CC_UTF8);
    object.parentMainGuid = GS::Guid("AAAAAAAA-2222-3333-4444-555555555555");
    object.parentRevisionGuid = GS::Guid("BBBBBBBB-2222-3333-4444-555555555555");
    const Int32 objectPart = Sim::GetLibraryParts().Add(object);
    Sim::SimLibPart bare;
    bare.name = u"Bare";
    bare.mainGuid = GS::Guid("CCCCCCCC-2222-3333-4444-555555555555");
    bare.isPlaceable = false;
    Sim::GetLibraryParts().Add(bare);
    // The first library lies under the root and is written to the file as the relative path
    // "Library". The second lies elsewhere and keeps its absolute path. The test looks for both in
    // the saved text.
    Sim::GetLibraryList().libraries = {{root + "/Library", "Local", 1, 2, "", ""},
                                       {"/somewhere/else", "Remote", 3, 0, "https://example.test/lib", "user"}};

    // Elements with every record field set away from its default where it matters.
    m.wall = ModelFixture::AddWall({1.0, 2.0}, {7.5, 2.0}, 1);
    // This reference into the element store is used just up to the next creation of an element.
    // The door, slab and others are looked up again by guid after they are made.
    API_Element& wall = Sim::GetElements().Find(m.wall)->record;
    wall.header.layer = 2;
    // A stamp set by hand shows whether opening restores the saved number or counts the element as
    // newly made, since the whole record is compared.
    wall.header.modiStamp = 9;
    wall.wall.composite = 1;
    wall.wall.modelElemStructureType = API_CompositeStructure;
    // Field by field, so the records' padding stays as the zeroed record had it (records are compared bytewise).
    wall.wall.refMat.overridden = true;
    wall.wall.refMat.attributeIndex = textured;
    // Sets an index but leaves the override flag as it was, unlike the two sides around it. The
    // index has to survive whatever the flag says.
    wall.wall.oppMat.attributeIndex = 3;
    wall.wall.sidMat.overridden = true;
    wall.wall.sidMat.attributeIndex = 1;
    wall.wall.flipped = true;
    wall.wall.referenceLineLocation = APIWallRefLine_CoreInside;
    wall.wall.bottomOffset = -0.15;
    wall.wall.offset = 0.05;
    wall.wall.thickness1 = 0.2;
    wall.wall.type = APIWtyp_Trapez;
    wall.wall.angle = 0.25;
    wall.wall.slantAlpha = 1.4;
    wall.wall.slantBeta = 1.6;
    wall.wall.isAutoOnStoryVisibility = true;
    // An opening belongs to a wall, so the wall's guid must exist first. The window and the door
    // share one library part and differ in type and place.
    m.window = ModelFixture::AddOpening(API_WindowID, m.wall, 4.0, doorPart);
    m.door = ModelFixture::AddOpening(API_DoorID, m.wall, 1.0, doorPart);
    API_WindowType& door2 = Sim::GetElements().Find(m.door)->record.door;
    door2.openingBase.reflected = door2.openingBase.oSide = door2.openingBase.refSide = true;
    door2.openingBase.revealDepthOffset = 0.02;
    door2.openingBase.revealDepthLocation = 2;
    door2.openingBase.revealOptions = 0xC3;
    door2.openingBase.useObjPens = door2.openingBase.useObjMaterials = true;
    door2.openingBase.displayOption = 4;
    // The parameter records, number arrays and text arrays are copied together, because an array
    // parameter's record is not complete without its contents in the other two.
    Sim::GetElements().Find(m.door)->memo.params = door.defaults.params;
    Sim::GetElements().Find(m.door)->memo.paramArrays = door.defaults.paramArrays;
    Sim::GetElements().Find(m.door)->memo.paramTexts = door.defaults.paramTexts;
    // Each rectangle is closed by repeating its first corner, so it takes five points. The outline
    // and the hole make the 10 coordinates and 2 contours that the test expects, and the arc bends
    // the edge from vertex 1 to vertex 2.
    m.slab = Sim::CreateOutlined(API_SlabID, {ModelFixture::Rectangle(0, 0, 6, 4), ModelFixture::Rectangle(2, 2, 3, 3)},
                                 {API_PolyArc{1, 2, 0.5}});
    API_SlabType& slab = Sim::GetElements().Find(m.slab)->record.slab;
    slab.level = 0.3;
    slab.offsetFromTop = 0.05;
    slab.topMat.overridden = true;
    slab.topMat.attributeIndex = 2;
    slab.useFloorFill = slab.use3DHatching = true;
    m.roof = ModelFixture::AddRoof({ModelFixture::Rectangle(0, 0, 6, 4)}, 0.5, 1);
    Sim::GetElements().Find(m.roof)->record.roof.edgeTrimMode = 3;
    m.shell = Sim::CreateOutlined(API_ShellID, {ModelFixture::Rectangle(0, 0, 1, 1)});
    Sim::GetElements().Find(m.shell)->record.shell.shellClass = API_RuledShellID;
    // A column made straight from the store has no fixture values, so the position, angle and
    // depth set here are what tells it from a default one.
    m.column = Sim::GetElements().Create(API_ColumnID);
    API_ColumnType& column = Sim::GetElements().Find(m.column)->record.column;
    column.origoPos = API_Coord{3.0, 4.0};
    column.axisRotationAngle = 0.7;
    column.coreDepth = 0.45;
    m.object = ModelFixture::AddObject(API_ObjectID, {1.0, 2.0}, -1, objectPart);
    API_ObjectType& o = Sim::GetElements().Find(m.object)->record.object;
    o.angle = 1.25;
    o.level = 0.75;
    o.reflected = o.useXYFixSize = o.fixedSize = o.useObjLtypes = true;
    m.lamp = ModelFixture::AddObject(API_LampID, {4.0, 2.0}, 0, objectPart);
    // Left just as Create made it, so an element with nothing set on it also has to come back with
    // an equal record.
    m.zone = Sim::GetElements().Create(API_ZoneID);

    Sim::ElementUserData data;
    data.present = true;
    data.version = 3;
    data.platformSign = 0x1234;
    // Bytes that plain text handling would damage: a zero that ends C strings, a quote and a line
    // break that JSON must escape, and 0xFF and 0x80, which are not valid UTF-8 on their own.
    data.data = {'\0', '\xff', 'a', '"', '\n', '\x80', '\x7f'};
    Sim::GetElements().Find(m.wall)->userData = data;
    // Clears the bytes but keeps the version and platform sign, so the slab checks that user data
    // without content is not mistaken for none.
    data.data.clear();
    Sim::GetElements().Find(m.slab)->userData = data;  // present but empty
    cs.Classify(m.wall, m.child);
    ps.SetElementValue(m.wall, m.elementDefinition, TextValue(u"one \u2603"));
    // The single variant stays an empty text while the list holds two entries. SameValue compares
    // both parts, so neither may be dropped in favour of the other.
    API_PropertyValue listValue = TextValue(u"");
    listValue.listVariants.Push(TextValue(u"a").singleVariant);
    listValue.listVariants.Push(TextValue(u"b").singleVariant);
    ps.SetElementValue(m.door, m.elementDefinition, listValue);
    return m;
}

// The test for zero comes first because an empty vector's data() may be null, and memcmp must not
// be given null even for no bytes. Callers compare sizes beforehand, since n has to fit both
// blocks. Padding bytes count as well.
bool SameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

bool SameParams(const std::vector<API_AddParType>& a, const std::vector<API_AddParType>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        API_AddParType x = a[i], y = b[i];
        // The pointer is cleared in both copies because equal arrays may lie at different
        // addresses. The contents are compared by the callers through paramArrays and paramTexts.
        x.arrayValue = y.arrayValue = nullptr;
        if (!SameBytes(&x, &y, sizeof x)) return false;
    }
    return true;
}

bool SameValue(const API_PropertyValue* a, const API_PropertyValue* b)
{
    // A null pointer stands for no value. Two nulls are equal, while a null and a value differ,
    // even when the value is empty.
    if (a == nullptr || b == nullptr) return a == b;
    auto same = [](const API_Variant& x, const API_Variant& y) {
        // Fields that the variant's type does not use are compared too, so a leftover number in a
        // text value counts as a difference. Doubles must match exactly, with no tolerance.
        return x.type == y.type && x.intValue == y.intValue && x.doubleValue == y.doubleValue &&
               x.boolValue == y.boolValue && x.uniStringValue == y.uniStringValue && x.guidValue == y.guidValue;
    };
    if (a->variantStatus != b->variantStatus || !same(a->singleVariant, b->singleVariant) ||
        a->listVariants.GetSize() != b->listVariants.GetSize())
        return false;
    for (UIndex i = 0; i < a->listVariants.GetSize(); ++i)
        if (!same(a->listVariants[i], b->listVariants[i])) return false;
    return true;
}

bool SameDefinition(const API_PropertyDefinition& a, const API_PropertyDefinition& b)
{
    // The list sizes are part of this chain, and the loops below run only while it holds. That
    // keeps them from indexing past the shorter list and stops them at the first mismatch.
    bool same = a.definitionType == b.definitionType && a.groupGuid == b.groupGuid && a.guid == b.guid &&
                a.name == b.name && a.description == b.description && a.canValueBeEditable == b.canValueBeEditable &&
                a.collectionType == b.collectionType && a.valueType == b.valueType && a.measureType == b.measureType &&
                a.defaultValue.hasExpression == b.defaultValue.hasExpression &&
                a.defaultValue.propertyExpressions.GetSize() == b.defaultValue.propertyExpressions.GetSize() &&
                SameValue(&a.defaultValue.basicValue, &b.defaultValue.basicValue) &&
                a.availability.GetSize() == b.availability.GetSize() &&
                a.possibleEnumValues.GetSize() == b.possibleEnumValues.GetSize();
    for (UIndex i = 0; same && i < a.availability.GetSize(); ++i) same = a.availability[i] == b.availability[i];
    for (UIndex i = 0; same && i < a.defaultValue.propertyExpressions.GetSize(); ++i)
        same = a.defaultValue.propertyExpressions[i] == b.defaultValue.propertyExpressions[i];
    for (UIndex i = 0; same && i < a.possibleEnumValues.GetSize(); ++i)
        same = a.possibleEnumValues[i].intValue == b.possibleEnumValues[i].intValue;
    return same;
}

// The host's state as copies of its components, to compare after opening the saved file.
struct Snapshot {
    // Held by value and copied when a Snapshot is constructed. With references the comparisons
    // would set the live stores against themselves and could never fail.
    Sim::StoryStore stories = Sim::GetStories();
    Sim::AttributeStore attributes = Sim::GetAttributes();
    Sim::ClassificationStore classifications = Sim::GetClassifications();
    Sim::PropertyStore properties = Sim::GetProperties();
    Sim::LibraryPartStore parts = Sim::GetLibraryParts();
    Sim::LibraryList libraries = Sim::GetLibraryList();
    Sim::ElementStore elements = Sim::GetElements();
};

// Like the other Compare functions, gives an empty string when equal and otherwise a few words for
// the first difference. The sizes are compared first so that one index is good for both lists.
std::string CompareStories(Snapshot& s)
{
    const auto& a = s.stories.All();
    const auto& b = Sim::GetStories().All();
    if (a.size() != b.size()) return "count";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].index != b[i].index || a[i].level != b[i].level || a[i].name != b[i].name) return "story " + std::to_string(i);
    if (s.stories.Current() != Sim::GetStories().Current()) return "current";
    if (!SameBytes(&s.stories.databaseOffset, &Sim::GetStories().databaseOffset, sizeof(API_Coord))) return "offset";
    return "";
}

std::string CompareAttributes(Snapshot& s)
{
    // The entries are functions, so each type number is asked for while the host under test is
    // running instead of being fixed here.
    for (Int32 (*type)() : {&Sim::AttrType::Pen, &Sim::AttrType::Layer, &Sim::AttrType::Linetype, &Sim::AttrType::Fill,
                            &Sim::AttrType::Composite, &Sim::AttrType::Surface, &Sim::AttrType::BuildingMaterial}) {
        const Sim::AttributeTable& a = *s.attributes.Table(type());
        const Sim::AttributeTable& b = *Sim::GetAttributes().Table(type());
        const std::string where = "type " + std::to_string(type());
        if (a.Count() != b.Count()) return where + " count";
        // Attribute indices start at 1 and the count includes deleted slots, so a slot that was
        // dropped or closed up shows as a difference.
        for (Int32 i = 1; i <= a.Count(); ++i) {
            const Sim::SimAttribute& x = *a.At(i);
            const Sim::SimAttribute& y = *b.At(i);
            const std::string at = where + " #" + std::to_string(i);
            if (x.deleted != y.deleted || x.name != y.name || x.id != y.id || x.manufacturer != y.manufacturer ||
                x.description != y.description || x.textureFile != y.textureFile)
                return at + " texts";
            if (!SameBytes(&x.record, &y.record, sizeof x.record)) {
            // Finds the first differing byte, for the message. The loop needs no bound because
            // SameBytes has just shown that a difference lies within the record.
            size_t k = 0;
            while (reinterpret_cast<const char*>(&x.record)[k] == reinterpret_cast<const char*>(&y.record)[k]) ++k;
            return at + " record (type " + std::to_string(x.record.header.typeID) + ", byte " + std::to_string(k) + ")";
        }
            // The sizes are compared before the bytes, because SameBytes reads the first list's
            // length from both blocks.
            if (x.dashes.size() != y.dashes.size() || !SameBytes(x.dashes.data(), y.dashes.data(), x.dashes.size() * sizeof(API_DashItems)) ||
                x.fillLines.size() != y.fillLines.size() ||
                !SameBytes(x.fillLines.data(), y.fillLines.data(), x.fillLines.size() * sizeof(API_FillLine)) ||
                x.fillLineLengths != y.fillLineLengths || x.skins.size() != y.skins.size() ||
                !SameBytes(x.skins.data(), y.skins.data(), x.skins.size() * sizeof(API_CWallComponent)) ||
                x.lines.size() != y.lines.size() ||
                !SameBytes(x.lines.data(), y.lines.data(), x.lines.size() * sizeof(API_CWallLineComponent)) ||
                x.classificationItems != y.classificationItems)
                return at + " lists";
            // Deleted slots are left out because a live attribute may bear the same name. Here
            // "Gone Layer" must lead to 4, not to the deleted 3.
            if (!x.deleted && b.FindByName(y.name) != i) return at + " name lookup";
            // Values are looked up by attribute index and definition guid. An attribute without a
            // value passes only when it has none on either side.
            for (const API_PropertyDefinition* d : s.properties.DefinitionsFor(type()))
                if (!SameValue(s.properties.Value(type(), i, d->guid), Sim::GetProperties().Value(type(), i, d->guid)))
                    return at + " property value";
        }
    }
    return "";
}

std::string CompareClassifications(Snapshot& s)
{
    const Sim::ClassificationStore& b = Sim::GetClassifications();
    // Kept in a std::function so that the lambda can call itself by name for the children of each
    // item.
    std::function<std::string(const std::vector<const Sim::SimClassificationItem*>&,
                              const std::vector<const Sim::SimClassificationItem*>&)>
        items = [&](const auto& x, const auto& y) -> std::string {
        if (x.size() != y.size()) return "item count";
        for (size_t i = 0; i < x.size(); ++i) {
            if (x[i]->guid != y[i]->guid || x[i]->id != y[i]->id || x[i]->name != y[i]->name ||
                x[i]->system != y[i]->system || x[i]->parent != y[i]->parent)
                return "item";
            // Goes down before moving to the next sibling, so System One is walked as A and then
            // A.1. The first difference found below is passed up unchanged.
            const std::string below = items(s.classifications.Children(x[i]->guid), b.Children(y[i]->guid));
            if (!below.empty()) return below;
        }
        return "";
    };
    if (s.classifications.Systems().size() != b.Systems().size()) return "system count";
    for (size_t i = 0; i < b.Systems().size(); ++i) {
        const auto& x = s.classifications.Systems()[i];
        if (x.guid != b.Systems()[i].guid || x.name != b.Systems()[i].name) return "system";
        // The system guids were found equal just above, so one guid fetches the root items from
        // both stores.
        const std::string roots = items(s.classifications.RootItems(x.guid), b.RootItems(x.guid));
        if (!roots.empty()) return roots;
    }
    return "";
}

std::string CompareProperties(Snapshot& s)
{
    const Sim::PropertyStore& b = Sim::GetProperties();
    if (s.properties.Groups().size() != b.Groups().size()) return "group count";
    for (size_t i = 0; i < b.Groups().size(); ++i) {
        const auto& x = s.properties.Groups()[i];
        const auto& y = b.Groups()[i];
        if (x.guid != y.guid || x.name != y.name || x.description != y.description || x.groupType != y.groupType)
            return "group";
    }
    // Definitions for attributes and for elements are listed separately, so each list gets its own
    // pass. Order counts in both.
    const auto a1 = s.properties.AttributeDefinitions(), b1 = b.AttributeDefinitions();
    if (a1.size() != b1.size()) return "attribute definition count";
    for (size_t i = 0; i < a1.size(); ++i)
        if (!SameDefinition(*a1[i].first, *b1[i].first) || a1[i].second != b1[i].second) return "attribute definition";
    const auto a2 = s.properties.ElementDefinitions(), b2 = b.ElementDefinitions();
    if (a2.size() != b2.size()) return "element definition count";
    for (size_t i = 0; i < a2.size(); ++i)
        if (!SameDefinition(*a2[i], *b2[i])) return "element definition";
    return "";
}

std::string CompareLibrary(Snapshot& s)
{
    const Sim::LibraryPartStore& b = Sim::GetLibraryParts();
    if (s.parts.Count() != b.Count()) return "part count";
    // Parts are compared by position, because openings and objects are created with a part's
    // index. File paths must match in full, although the project file holds the door's path
    // relative to the root.
    for (Int32 i = 1; i <= b.Count(); ++i) {
        const Sim::SimLibPart& x = *s.parts.At(i);
        const Sim::SimLibPart& y = *b.At(i);
        if (x.type != y.type || x.name != y.name || x.fileName != y.fileName || x.filePath != y.filePath ||
            x.mainGuid != y.mainGuid || x.revisionGuid != y.revisionGuid || x.parentMainGuid != y.parentMainGuid ||
            x.parentRevisionGuid != y.parentRevisionGuid || x.isPlaceable != y.isPlaceable ||
            !SameParams(x.defaults.params, y.defaults.params) || x.defaults.paramArrays != y.defaults.paramArrays ||
            x.defaults.paramTexts != y.defaults.paramTexts)
            return "part " + std::to_string(i);
    }
    const auto& l1 = s.libraries.libraries;
    const auto& l2 = Sim::GetLibraryList().libraries;
    if (l1.size() != l2.size()) return "library count";
    for (size_t i = 0; i < l1.size(); ++i)
        if (l1[i].path != l2[i].path || l1[i].name != l2[i].name || l1[i].libraryType != l2[i].libraryType ||
            l1[i].options != l2[i].options || l1[i].serverUrl != l2[i].serverUrl || l1[i].userName != l2[i].userName)
            return "library " + std::to_string(i);
    return "";
}

std::string CompareElements(Snapshot& s)
{
    const Sim::ElementStore& b = Sim::GetElements();
    // Compares the guids in order. Once the lists are equal, each guid in the loop is known to
    // both stores and the results of Find can be dereferenced.
    if (s.elements.All() != b.All()) return "elements or their order";
    for (const API_Guid& guid : b.All()) {
        const Sim::SimElement& x = *s.elements.Find(guid);
        const Sim::SimElement& y = *b.Find(guid);
        const std::string at = APIGuid2GSGuid(guid).ToString();
        if (!SameBytes(&x.record, &y.record, sizeof x.record)) {
            size_t k = 0;
            while (reinterpret_cast<const char*>(&x.record)[k] == reinterpret_cast<const char*>(&y.record)[k]) ++k;
            return at + " record (type " + std::to_string(x.record.header.typeID) + ", byte " + std::to_string(k) + ")";
        }
        const Sim::ElementMemoData &m = x.memo, &n = y.memo;
        if (m.coords.size() != n.coords.size() || !SameBytes(m.coords.data(), n.coords.data(), m.coords.size() * sizeof(API_Coord)) ||
            m.pends != n.pends || m.vertexIDs != n.vertexIDs || m.parcs.size() != n.parcs.size() ||
            !SameBytes(m.parcs.data(), n.parcs.data(), m.parcs.size() * sizeof(API_PolyArc)))
            return at + " outline";
        if (!SameParams(m.params, n.params) || m.paramArrays != n.paramArrays || m.paramTexts != n.paramTexts)
            return at + " params";
        if (x.userData.present != y.userData.present || x.userData.version != y.userData.version ||
            x.userData.platformSign != y.userData.platformSign || x.userData.data != y.userData.data)
            return at + " user data";
        // The classifications are kept in their own store under the element's guid, so they are
        // fetched from the snapshot and the live store rather than from the element.
        const auto c1 = s.classifications.ElementItems(guid), c2 = Sim::GetClassifications().ElementItems(guid);
        if (c1.size() != c2.size() || !SameBytes(c1.data(), c2.data(), c1.size() * sizeof(API_ClassificationPair)))
            return at + " classification";
        for (const API_PropertyDefinition* d : s.properties.ElementDefinitions())
            if (!SameValue(s.properties.ElementValue(guid, d->guid), Sim::GetProperties().ElementValue(guid, d->guid)))
                return at + " property value";
    }
    // The first element is the wall, made before the others. It has one window and one door, so
    // asking for doors must give 1, which shows that openings are tied to their wall again after
    // opening.
    if (b.OpeningsOf(b.All()[0], API_DoorID).size() != 1) return "a wall's openings";
    return "";
}

TEST(ProjectFile, ASavedProjectOpensAgainAsItWasAreaByArea)
{
    for (Int32 version : {24, 27}) {
        Sim::Host host(version);
        const TempFolder temp("tolvane-project");
        const std::string& root = temp.Path();
        const Model m = BuildEveryArea(root);
        const std::string file = root + "/project.json";
        std::string error;
        ASSERT_TRUE(Sim::SaveProjectFile(file, root, error)) << error;
        Snapshot before;
        // Something to be replaced, so that opening is seen to replace the whole model.
        ModelFixture::AddWall({0, 0}, {1, 0});
        Sim::GetAttributes().AddLayer(u"Added After");
        Sim::GetUndo().RecordChange("a change before opening");
        fs::remove(root + "/Library/Door.gsm");

        ASSERT_TRUE(Sim::OpenProjectFile(file, root, error)) << error;
        const struct {
            const char* area;
            std::function<std::string(Snapshot&)> compare;
        } areas[] = {
            {"stories", CompareStories},          {"attributes", CompareAttributes},
            {"classifications", CompareClassifications}, {"properties", CompareProperties},
            {"library parts and list", CompareLibrary}, {"elements", CompareElements},
        };
        for (const auto& area : areas) EXPECT_EQ(area.compare(before), "") << area.area << " on host " << version;
        EXPECT_TRUE(Sim::GetUndo().steps.empty());
        // The carried file is written again under the root; the one outside it is named, not carried.
        EXPECT_EQ(ReadAll(root + "/Library/Door.gsm"), "! a door\nLINE2 0, 0, 1, 1\n");
        const std::string text = ReadAll(file);
        EXPECT_NE(text.find("\"file\": \"Library/Door.gsm\""), std::string::npos);
        EXPECT_NE(text.find("\"path\": \"Library\""), std::string::npos);
        EXPECT_NE(text.find("\"path\": \"/somewhere/else\""), std::string::npos);
        // A few values as they stand in the opened model.
        EXPECT_EQ(Sim::GetElements().Find(m.wall)->record.wall.slantAlpha, 1.4);
        EXPECT_EQ(Sim::GetElements().Find(m.slab)->record.slab.nCoords, 10);
        EXPECT_EQ(Sim::GetElements().Find(m.slab)->record.slab.nSubPolys, 2);
        EXPECT_EQ(Sim::GetAttributes().Layers().FindByName(u"Gone Layer"), 4);
        EXPECT_TRUE(Sim::GetAttributes().Layers().At(3)->deleted);
        // Saving the opened project again writes the same text.
        const std::string again = root + "/again.json";
        ASSERT_TRUE(Sim::SaveProjectFile(again, root, error)) << error;
        EXPECT_EQ(ReadAll(again), text);
    }
}

TEST(ProjectFile, AnElementTheFileLeavesShortTakesTheToolDefaults)
{
    Sim::Host host(27);
    const TempFolder temp("tolvane-project");
    const std::string& root = temp.Path();
    std::string error;
    ASSERT_TRUE(Sim::OpenProjectText(R"({"format": "tolvane-host-project", "version": 1,
        "elements": [{"guid": "00000000-0000-0000-0000-0000000000A1", "type": "wall", "wall": {"endC": [5, 0]}},
                     {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "window",
                      "opening": {"owner": "00000000-0000-0000-0000-0000000000A1", "objLoc": 2}},
                     {"guid": "00000000-0000-0000-0000-0000000000A3", "type": "slab",
                      "polygon": {"coords": [[0,0],[4,0],[4,3],[0,3],[0,0]], "pends": [5]}}]})",
                                     root, error))
        << error;
    const Sim::SimElement* wall = Sim::GetElements().Find(G("00000000-0000-0000-0000-0000000000A1"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->record.wall.height, 3.0);
    EXPECT_EQ(wall->record.wall.thickness, 0.3);
    EXPECT_EQ(wall->record.wall.slantAlpha, API_RightAngle);
    EXPECT_EQ(wall->record.wall.endC.x, 5.0);
    EXPECT_EQ(ACAPI_AttributeIndexValue(wall->record.header.layer), 1);
    EXPECT_TRUE(wall->record.wall.hasWindow);
    EXPECT_FALSE(wall->record.wall.hasDoor);
    const Sim::SimElement* slab = Sim::GetElements().Find(G("00000000-0000-0000-0000-0000000000A3"));
    EXPECT_EQ(slab->memo.vertexIDs, (std::vector<UInt32>{4, 1, 2, 3, 4, 1}));
    EXPECT_EQ(slab->memo.pends, (std::vector<Int32>{0, 5}));
    EXPECT_EQ(slab->record.slab.nCoords, 5);
    // A file without stories or attributes gives a new project's.
    EXPECT_EQ(Sim::GetStories().All().size(), 1u);
    EXPECT_EQ(Sim::GetAttributes().Layers().Count(), 1);
}

}  // namespace
