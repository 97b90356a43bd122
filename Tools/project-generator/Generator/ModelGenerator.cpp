/*
 * Fills the running host's stores in the order in which the data depends on itself: stories,
 * attributes, library parts, classifications and properties, and last the elements. BuildModel
 * drives the steps, and each one leaves the indices and GUIDs it made in a shared Context, which
 * HouseBuilder then only reads. One Random is passed through all of them, so the order of draws is
 * part of the result: a draw added, dropped or moved changes the GUIDs and sizes that come after
 * it. The Counts record is both the report to the caller and the meter that stops the building
 * when the budget is reached.
 */
#include "ModelGenerator.hpp"

#include "Sim/Attributes.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/LibraryList.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/Outlines.hpp"
#include "Sim/Properties.hpp"
#include "Sim/Stories.hpp"

#include "GS/Guid.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Generator {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Story elevations, wall heights and the roof's level all use this value, so walls end where the
// next story begins.
constexpr double kStoryHeight = 3.0;
// Must stay above the largest house with its eaves: a width of 14 m plus 0.5 m on either side is
// 15 m, which leaves 5 m between neighbours.
constexpr double kGridStep = 20.0;  // metres between house origins

// The one source of randomness: the same seed gives the same model everywhere
// (mt19937_64 is fixed by the standard; the mappings below are our own).
class Random {
public:
    explicit Random(UInt64 seed) : engine(seed) {}
    double Between(double low, double high)
    {
        // The top 53 bits of the draw, scaled by 2^-53, give a double from 0 up to but not
        // including 1. The library's distributions are avoided because their results differ
        // between implementations.
        const double unit = static_cast<double>(engine() >> 11) * (1.0 / 9007199254740992.0);
        // For Between(8.0, 14.0), a unit of 0.5 gives 11.0. Rounding can bring the result up to
        // high itself, so both ends are possible.
        return std::round((low + unit * (high - low)) * 100.0) / 100.0;  // whole centimetres
    }
    // Uses exactly two draws of the engine.
    API_Guid Guid()
    {
        std::array<UInt8, 16> bytes;
        // Declarators are initialised from left to right, so a is drawn before b with any
        // compiler.
        const UInt64 a = engine(), b = engine();
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken by shifting, lowest first, so the machine's byte order has no effect
            // on the GUID.
            bytes[static_cast<size_t>(i)] = static_cast<UInt8>(a >> (8 * i));
            bytes[static_cast<size_t>(8 + i)] = static_cast<UInt8>(b >> (8 * i));
        }
        // The low half of the byte stays random and the high half becomes 4: 0xAB turns into 0x4B.
        // The next line sets the top two bits to 10, so 0xFF turns into 0xBF.
        bytes[7] = static_cast<UInt8>((bytes[7] & 0x0F) | 0x40);  // a version-4 GUID
        bytes[8] = static_cast<UInt8>((bytes[8] & 0x3F) | 0x80);
        GS::Guid g;
        g.SetBytes(bytes);
        return GSGuid2APIGuid(g);
    }

private:
    std::mt19937_64 engine;
};

// What the elements refer to.
struct Context {
    // AddAttributes fills the attribute indices, AddLibrary the four part indices and
    // AddClassificationsAndProperties the GUIDs. All three must have run before a house is built.
    Int32 wallsLayer = 0, slabsLayer = 0, roofsLayer = 0, furnitureLayer = 0;
    Int32 brick = 0, concrete = 0, timber = 0;
    Int32 wallComposite = 0, slabComposite = 0;
    Int32 paint = 0, tiles = 0, oak = 0, brickHatch = 0;
    Int32 door = 0, window = 0, table = 0, lamp = 0;
    API_Guid wallItem{}, slabItem{}, roofItem{}, openingItem{}, furnitureItem{};
    API_Guid fireRating{};
};

// Surface 0 stands for no override and gives {false, 0}; any other index switches the override on,
// so 5 gives {true, 5}.
API_OverriddenAttribute Override(Int32 surface) { return API_OverriddenAttribute{surface != 0, surface}; }

// Works from the bottom up, since each kind names the one before by index: fills, then surfaces,
// then building materials, then composites.
void AddAttributes(Sim::AttributeStore& a, Random& random, Context& c)
{
    a.AddStandardAttributes();  // pens, a solid line, solid and empty fills, a surface, two materials, a composite
    const Int32 solidFill = a.Fills().FindByName(u"Solid Fill");
    a.AddDashedLinetype(u"Dashed", 0.01, {API_DashItems{0.006, 0.004}});
    c.brickHatch = a.AddFill(u"Brick Hatch", APIFill_Vector,
                             {API_FillLine{1.0, 0.0, 0.0, API_Coord{0.0, 0.0}, 0, 0, 0},
                              API_FillLine{1.0, kPi / 2, 0.5, API_Coord{0.25, 0.0}, 2, 0, 0}},
                             0.25, 0.065, 0.0);
    c.paint = a.AddSurface(u"Paint - White", solidFill);
    c.tiles = a.AddSurface(u"Roof Tiles - Red", c.brickHatch, u"RoofTiles.jpg");
    c.oak = a.AddSurface(u"Wood - Oak", solidFill, u"Oak.jpg");

    Sim::AttributeStore::BuildingMaterialValues brick;
    brick.id = u"BM-010";
    brick.manufacturer = u"Tolvane Bricks";
    brick.cutFill = c.brickHatch;
    brick.cutMaterial = c.paint;
    brick.density = 1800.0;
    brick.thermalConductivity = 0.77;
    brick.heatCapacity = 840.0;
    brick.connPriority = 6;
    c.brick = a.AddBuildingMaterial(u"Brick - Common", brick);
    // Comes from the standard set added at the top, as do the insulation and the solid line looked
    // up below.
    c.concrete = a.BuildingMaterials().FindByName(u"Concrete - Structural");
    Sim::AttributeStore::BuildingMaterialValues timber;
    timber.id = u"BM-020";
    timber.cutFill = solidFill;
    timber.cutMaterial = c.oak;
    timber.density = 500.0;
    timber.thermalConductivity = 0.13;
    timber.heatCapacity = 1600.0;
    c.timber = a.AddBuildingMaterial(u"Timber - Structural", timber);
    // A deleted slot, as a project that lost a material keeps it.
    const Int32 gone = a.AddBuildingMaterial(u"Asbestos Board", Sim::AttributeStore::BuildingMaterialValues{});
    a.BuildingMaterials().Delete(gone);

    const Int32 insulation = a.BuildingMaterials().FindByName(u"Insulation - Mineral Wool");
    const Int32 solidLine = a.Linetypes().FindByName(u"Solid Line");
    const API_CWallLineComponent line{solidLine, 1, 0, {0, 0}};
    // The three skins add up to 0.11 + 0.1 + 0.15 = 0.36, the thickness Wall writes for composite
    // walls, so change both together. Three skins have four boundaries, hence four line
    // components.
    c.wallComposite = a.AddComposite(u"Wall - Brick Cavity", APICWall_ForWall,
                                     {API_CWallComponent{c.brick, 1, APICWallComp_Finish, 0.11},
                                      API_CWallComponent{insulation, 1, 0, 0.1},
                                      API_CWallComponent{c.concrete, 1, APICWallComp_Core, 0.15}},
                                     std::vector<API_CWallLineComponent>(4, line));
    // The skins add up to 0.2 + 0.05 = 0.25, the thickness set in Slab. Two skins take three
    // lines.
    c.slabComposite = a.AddComposite(u"Slab - Concrete Screed", APICWall_ForSlab | APICWall_ForRoof,
                                     {API_CWallComponent{c.concrete, 1, APICWallComp_Core, 0.2},
                                      API_CWallComponent{insulation, 1, 0, 0.05}},
                                     std::vector<API_CWallLineComponent>(3, line));

    c.wallsLayer = a.AddLayer(u"Walls");
    c.slabsLayer = a.AddLayer(u"Slabs");
    c.roofsLayer = a.AddLayer(u"Roofs", 0, 2);
    c.furnitureLayer = a.AddLayer(u"Furniture", APILay_Locked, 3);
    // The index is not kept, because no generated element is placed on this layer.
    a.AddLayer(u"Hidden Notes", APILay_Hidden, 4);
    // Every attribute gets a GUID of the seed, so the saved file is the same every run.
    for (Int32 (*type)() : {&Sim::AttrType::Pen, &Sim::AttrType::Layer, &Sim::AttrType::Linetype, &Sim::AttrType::Fill,
                            &Sim::AttrType::Composite, &Sim::AttrType::Surface, &Sim::AttrType::BuildingMaterial}) {
        Sim::AttributeTable& table = *a.Table(type());
        // Indices start at 1. The GUIDs are drawn table by table in the order listed above, so an
        // attribute added to one table shifts the GUIDs of those that follow.
        for (Int32 i = 1; i <= table.Count(); ++i) table.At(i)->record.header.guid = random.Guid();
    }
}

// Keeps the order of the records. That order matters to Opening, which reaches the width as
// parameter 0.
Sim::ParamList Params(std::initializer_list<API_AddParType> records)
{
    Sim::ParamList list;
    for (const API_AddParType& r : records) Sim::AddParam(list, r);
    return list;
}

// Writes the part's file, adds the part to the host and returns its index there, which the caller
// keeps in Context. Main and revision GUIDs are drawn in separate statements so that their order
// is fixed.
Int32 AddPart(const std::string& root, Random& random, API_LibTypeID type, const char* name, bool generalObject,
              Sim::ParamList defaults)
{
    Sim::SimLibPart part;
    part.type = type;
    part.name = GS::UniString(name, GS::CC_UTF8);
    part.fileName = GS::UniString(std::string(name) + ".gsm", GS::CC_UTF8);
    const fs::path file = fs::path(root) / "Library" / (std::string(name) + ".gsm");
    part.filePath = GS::UniString(file.string(), GS::CC_UTF8);
    part.mainGuid = APIGuid2GSGuid(random.Guid());
    part.revisionGuid = APIGuid2GSGuid(random.Guid());
    // Set for the table and the lamp only; the door and the window keep the default parent.
    if (generalObject) part.parentMainGuid = Sim::GeneralObjectPart().mainGuid;
    part.defaults = std::move(defaults);
    // The file in the host's own form: a host that lists a folder holding a copy
    // of it (another project on the machine) finds the part by its unique id.
    std::error_code ec;
    // The error code keeps this call from throwing and is not looked at; the result of the write
    // below decides.
    fs::create_directories(file.parent_path(), ec);
    // Throwing here leaves the part out of the host's list and ends BuildModel.
    if (!Sim::WriteLibraryPartFile(file.string(), part)) throw std::runtime_error("cannot write " + file.string());
    return Sim::GetLibraryParts().Add(part);
}

// Needs the surface, material and fill indices from AddAttributes, which serve as parameter
// defaults.
void AddLibrary(const std::string& root, Random& random, Context& c)
{
    // The general object keeps its own main GUID, which AddPart copies as the parent of the table
    // and the lamp. Only its revision GUID comes from the seed.
    Sim::SimLibPart general = Sim::GeneralObjectPart();
    general.revisionGuid = APIGuid2GSGuid(random.Guid());
    Sim::GetLibraryParts().Add(general);
    // "A" must stay the first parameter of the door and the window, because Opening overwrites
    // parameter 0 with the opening's width.
    c.door = AddPart(root, random, APILib_DoorID, "Tolvane Door", false,
                     Params({Sim::MakeParam(APIParT_Length, "A", 0.9, u"Width"),
                             Sim::MakeParam(APIParT_Length, "B", 2.1, u"Height"),
                             Sim::MakeParam(APIParT_Mater, "gs_frame_mat", c.oak, u"Frame Surface")}));
    c.window = AddPart(root, random, APILib_WindowID, "Tolvane Window", false,
                       Params({Sim::MakeParam(APIParT_Length, "A", 1.2, u"Width"),
                               Sim::MakeParam(APIParT_Length, "B", 1.5, u"Height"),
                               Sim::MakeTextParam("glazing", u"Double", u"Glazing")}));
    Sim::ParamList table = Params({Sim::MakeParam(APIParT_Length, "A", 1.6, u"Width"),
                                   Sim::MakeParam(APIParT_Length, "B", 0.9, u"Depth"),
                                   Sim::MakeParam(APIParT_BuildingMaterial, "bmat", c.timber, u"Material")});
    // Params takes plain records only, so the 2 by 2 array is added on its own with its four
    // values.
    Sim::AddParam(table, Sim::MakeArrayParam(APIParT_Mater, "leg_mats", 2, 2),
                  {double(c.oak), double(c.paint), double(c.oak), double(c.paint)});
    c.table = AddPart(root, random, APILib_ObjectID, "Tolvane Table", true, std::move(table));
    c.lamp = AddPart(root, random, APILib_LampID, "Tolvane Lamp", true,
                     Params({Sim::MakeParam(APIParT_Length, "A", 0.4, u"Diameter"),
                             Sim::MakeParam(APIParT_Boolean, "light_on", 1.0, u"Light On"),
                             Sim::MakeParam(APIParT_FillPat, "shade_fill", c.brickHatch, u"Shade Fill")}));
    // Registers the same folder AddPart writes to.
    Sim::GetLibraryList().libraries.push_back(
        Sim::LibraryRecord{(fs::path(root) / "Library").string(), "Generated Library", 0, 0, "", ""});
}

// Runs after AddAttributes, because the supplier value at the end is set on c.brick. No call takes
// more than one random.Guid(): the order in which arguments are evaluated is not fixed, and two
// draws in one call could change places.
void AddClassificationsAndProperties(Random& random, Context& c)
{
    Sim::ClassificationStore& cs = Sim::GetClassifications();
    const API_Guid system = cs.AddSystem(u"Tolvane Classification", random.Guid());
    const API_Guid structure = cs.AddItem(system, u"1", u"Structure", random.Guid());
    c.wallItem = cs.AddChildItem(structure, u"1.1", u"Wall", random.Guid());
    c.slabItem = cs.AddChildItem(structure, u"1.2", u"Slab", random.Guid());
    c.roofItem = cs.AddChildItem(structure, u"1.3", u"Roof", random.Guid());
    c.openingItem = cs.AddItem(system, u"2", u"Opening", random.Guid());
    c.furnitureItem = cs.AddItem(system, u"3", u"Furniture", random.Guid());

    Sim::PropertyStore& ps = Sim::GetProperties();
    API_PropertyGroup group;
    group.guid = random.Guid();
    group.name = u"Tolvane Properties";
    ps.AddGroup(group);
    API_PropertyDefinition fire = Sim::MakePropertyDefinition(u"Fire Rating", API_PropertyStringValueType);
    fire.guid = random.Guid();
    fire.groupGuid = group.guid;
    // Makes the rating available to elements classified as walls. Wall gives a value of its own to
    // side 0 only; "none" is the default for the rest.
    fire.availability.Push(c.wallItem);
    fire.defaultValue.basicValue.singleVariant.uniStringValue = u"none";
    c.fireRating = ps.AddElementDefinition(fire);
    API_PropertyDefinition supplier = Sim::MakePropertyDefinition(u"Supplier", API_PropertyStringValueType);
    supplier.guid = random.Guid();
    supplier.groupGuid = group.guid;
    // This definition belongs to building materials instead of elements, and only the brick is
    // given a value.
    ps.AddDefinition(supplier, {Sim::AttrType::BuildingMaterial()});
    API_PropertyValue value;
    value.variantStatus = API_VariantStatusNormal;
    value.singleVariant.type = API_PropertyStringValueType;
    value.singleVariant.uniStringValue = u"Tolvane Bricks Ltd.";
    ps.SetValue(Sim::AttrType::BuildingMaterial(), c.brick, supplier.guid, value);
}

// Elements of one house on one story, in a fixed order, until the budget is spent.
class HouseBuilder {
public:
    HouseBuilder(Random& random, const Context& c, Counts& counts, size_t budget)
        : random(random), c(c), counts(counts), budget(budget)
    {
    }
    // Computed from the counts each time, so it turns true with the Add that reaches the budget
    // and stays true.
    bool Full() const { return counts.Total() >= budget; }

    // Adds up to 11 elements: four walls, four openings, a slab, a table and a lamp, with the roof
    // as a twelfth when top is set. A spent budget cuts this order short: with 6 left, the story
    // gets its four walls and two openings.
    void Build(API_Coord origin, double width, double depth, Int16 story, bool top)
    {
        const API_Coord corners[4] = {origin,
                                      {origin.x + width, origin.y},
                                      {origin.x + width, origin.y + depth},
                                      {origin.x, origin.y + depth}};
        API_Guid walls[4];
        // The modulo closes the ring, so wall 3 runs from corner 3 back to corner 0. Once the
        // budget is spent Wall returns the null GUID, but the openings that would use it are
        // refused as well.
        for (int w = 0; w < 4; ++w) walls[w] = Wall(corners[w], corners[(w + 1) % 4], story, w);
        const double lengths[4] = {width, depth, width, depth};
        for (int w = 0; w < 4; ++w) {
            const bool door = w == 0 && story == 0;
            // The position is a share of the wall's length: on a 10 m wall the door sits at 3.0
            // and a window at 6.0.
            Opening(door ? API_DoorID : API_WindowID, walls[w], lengths[w] * (door ? 0.3 : 0.6), story);
        }
        Slab(origin, width, depth, story);
        Object(API_ObjectID, {origin.x + width / 2, origin.y + depth / 2}, story);
        Object(API_LampID, {origin.x + 1.0, origin.y + 1.0}, story);
        if (top) Roof(origin, width, depth, story);
    }

private:
    // Draws the GUID before Add checks the budget. Draws for refused elements do no harm, as
    // nothing is stored after them.
    API_Element Record(API_ElemTypeID type, Int16 story, Int32 layer)
    {
        API_Element e{};
        e.header.typeID = type;
        e.header.guid = random.Guid();
        e.header.floorInd = story;
        e.header.layer = layer;
        return e;
    }

    // The one place where elements enter the host. The count passed in is a field of the shared
    // Counts, so raising it also uses up the budget. On false nothing has been stored or counted.
    bool Add(API_Element& e, Sim::ElementMemoData memo, const API_Guid& item, size_t& count)
    {
        if (Full()) return false;
        Sim::SimElement element;
        element.record = e;
        element.memo = std::move(memo);
        Sim::GetElements().Load(std::move(element));
        Sim::GetClassifications().Classify(e.header.guid, item);
        ++count;
        return true;
    }

    API_Guid Wall(API_Coord begin, API_Coord end, Int16 story, int side)
    {
        API_Element e = Record(API_WallID, story, c.wallsLayer);
        API_WallType& w = e.wall;
        w.begC = begin;
        w.endC = end;
        w.height = kStoryHeight;
        // Sides 0 and 2 use the composite, sides 1 and 3 plain brick; -1 marks whichever of the
        // two references is unused.
        const bool composite = side % 2 == 0;
        w.modelElemStructureType = composite ? API_CompositeStructure : API_BasicStructure;
        w.composite = composite ? c.wallComposite : -1;
        w.buildingMaterial = composite ? -1 : c.brick;
        // Only the plain walls draw a thickness, so composite walls leave the random sequence
        // where it was.
        w.thickness = w.thickness1 = composite ? 0.36 : random.Between(0.2, 0.3);
        w.refMat = Override(side == 1 ? c.paint : 0);
        w.oppMat = Override(0);
        w.sidMat = Override(0);
        w.referenceLineLocation = APIWallRefLine_Outside;
        w.type = APIWtyp_Normal;
        w.slantAlpha = w.slantBeta = API_RightAngle;
        w.isAutoOnStoryVisibility = true;
        if (!Add(e, {}, c.wallItem, counts.walls)) return APINULLGuid;
        // Add has classified the wall by now, as the item for which the rating is available.
        if (side == 0) {
            API_PropertyValue rating;
            rating.variantStatus = API_VariantStatusNormal;
            rating.singleVariant.type = API_PropertyStringValueType;
            rating.singleVariant.uniStringValue = u"REI 60";
            Sim::GetProperties().SetElementValue(e.header.guid, c.fireRating, rating);
        }
        return e.header.guid;
    }

    void Opening(API_ElemTypeID type, const API_Guid& wall, double position, Int16 story)
    {
        const bool door = type == API_DoorID;
        API_Element e = Record(type, story, c.wallsLayer);
        // Doors are filled in through the window member too.
        API_WindowType& o = e.window;
        o.owner = wall;
        o.objLoc = position;
        o.lower = door ? 0.0 : 0.9;
        o.openingBase.libInd = door ? c.door : c.window;
        o.openingBase.width = door ? 0.9 : random.Between(0.8, 1.6);
        o.openingBase.height = door ? 2.1 : 1.5;
        o.openingBase.revealDepthFromSide = 0.1;
        const Sim::SimLibPart* part = Sim::GetLibraryParts().At(o.openingBase.libInd);
        Sim::ElementMemoData memo;
        memo.SetParams(part->defaults);
        // Keeps the width parameter equal to the opening: a drawn width of 1.45 replaces the
        // window's default of 1.2. The height needs no such step, as 2.1 and 1.5 are already the
        // defaults of "B".
        memo.params[0].value.real = o.openingBase.width;
        Add(e, std::move(memo), c.openingItem, door ? counts.doors : counts.windows);
    }

    void Slab(API_Coord o, double width, double depth, Int16 story)
    {
        API_Element e = Record(API_SlabID, story, c.slabsLayer);
        API_SlabType& s = e.slab;
        s.modelElemStructureType = API_CompositeStructure;
        s.composite = c.slabComposite;
        s.buildingMaterial = -1;
        s.thickness = 0.25;
        s.botMat = Override(c.paint);
        s.topMat = Override(0);
        s.sideMat = Override(0);
        // A contour repeats its first point at the end, so four corners take five points.
        Sim::OutlineContours contours = {{o, {o.x + width, o.y}, {o.x + width, o.y + depth}, {o.x, o.y + depth}, o}};
        if (story > 0) {  // the stair opening
            // With the origin at 0,0 and the least depth of 6, the hole runs from (1, 2.5) to (2,
            // 5). It ends 1 m short of the back edge at any depth.
            const API_Coord h{o.x + 1.0, o.y + depth - 3.5};
            contours.push_back({h, {h.x + 1.0, h.y}, {h.x + 1.0, h.y + 2.5}, {h.x, h.y + 2.5}, h});
        }
        Sim::ElementMemoData outline = Sim::MakeOutline(contours);
        // Must come before the outline is moved into Add.
        Sim::SetOutlineCounts(e, outline);
        Add(e, std::move(outline), c.slabItem, counts.slabs);
    }

    void Roof(API_Coord o, double width, double depth, Int16 story)
    {
        API_Element e = Record(API_RoofID, story, c.roofsLayer);
        API_RoofType& r = e.roof;
        r.roofClass = API_PlaneRoofID;
        r.modelElemStructureType = API_BasicStructure;
        r.buildingMaterial = c.timber;
        r.composite = -1;
        r.thickness = 0.2;
        // Equal to the wall height, which puts the roof's base line at the top of the walls.
        r.level = kStoryHeight;
        r.angle = kPi / 6;
        r.topMat = Override(c.tiles);
        r.sideMat = Override(0);
        r.botMat = Override(0);
        const double eave = 0.5;
        // The outline oversails the walls on all sides: a house of 10 by 8 gets a roof of 11 by 9.
        // The base line is its front edge, from a to b.
        const API_Coord a{o.x - eave, o.y - eave}, b{o.x + width + eave, o.y - eave},
            d{o.x + width + eave, o.y + depth + eave}, f{o.x - eave, o.y + depth + eave};
        r.baseLineBeg = a;
        r.baseLineEnd = b;
        Sim::ElementMemoData outline = Sim::MakeOutline({{a, b, d, f, a}});
        Sim::SetOutlineCounts(e, outline);
        Add(e, std::move(outline), c.roofItem, counts.roofs);
    }

    void Object(API_ElemTypeID type, API_Coord position, Int16 story)
    {
        const bool lamp = type == API_LampID;
        API_Element e = Record(type, story, c.furnitureLayer);
        API_ObjectType& o = e.object;
        o.libInd = lamp ? c.lamp : c.table;
        o.pos = position;
        // Only tables draw an angle.
        o.angle = lamp ? 0.0 : random.Between(0.0, 3.14);
        o.level = lamp ? 2.4 : 0.0;
        // Repeats the sizes given as defaults in AddLibrary, 1.6 by 0.9 for the table and 0.4 for
        // the lamp, so change them together.
        o.xRatio = lamp ? 0.4 : 1.6;
        o.yRatio = lamp ? 0.4 : 0.9;
        const Sim::SimLibPart* part = Sim::GetLibraryParts().At(o.libInd);
        Sim::ElementMemoData memo;
        memo.SetParams(part->defaults);
        Add(e, std::move(memo), c.furnitureItem, lamp ? counts.lamps : counts.objects);
    }

    // References to objects owned by BuildModel, which must outlive the builder.
    Random& random;
    const Context& c;
    Counts& counts;
    size_t budget;
};

}  // namespace

// Must agree with what Build adds, since the grid is sized from it: two stories give 23.
size_t ElementsPerHouse(int stories) { return 11 * static_cast<size_t>(stories) + 1; }

Counts BuildModel(const Options& options, const std::string& root)
{
    // Checked before anything in the host is changed.
    if (options.stories < 1 || options.stories > 100) throw std::invalid_argument("stories must be 1 to 100");
    Random random(options.seed);
    std::vector<Sim::SimStory> stories;
    // Elevations are 0, 3, 6 and so on, with "Floor 1" at 3.0.
    for (int s = 0; s < options.stories; ++s)
        stories.push_back(Sim::SimStory{0, s * kStoryHeight,
                                        s == 0 ? u"Ground Floor" : u"Floor " + GS::UniString(std::to_string(s).c_str()).Units()});
    Sim::GetStories().Reset(0, stories);

    Context c;
    AddAttributes(Sim::GetAttributes(), random, c);
    AddLibrary(root, random, c);
    AddClassificationsAndProperties(random, c);

    const size_t perHouse = ElementsPerHouse(options.stories);
    const size_t budget = options.elements == 0 ? perHouse : options.elements;
    // Rounds up, so a partly built house counts: 30 elements at 23 a house give (30 + 22) / 23 = 2
    // houses, on a grid 2 wide.
    const size_t houses = (budget + perHouse - 1) / perHouse;
    const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(houses))));
    Counts counts;
    HouseBuilder builder(random, c, counts, budget);
    // The budget ends the loop, and the number of houses serves only for the grid's width.
    for (size_t h = 0; !builder.Full(); ++h) {
        // Fills the grid row by row: with a side of 3, house 4 is in column 1, row 1, at (20, 20).
        const API_Coord origin{static_cast<double>(h % side) * kGridStep, static_cast<double>(h / side) * kGridStep};
        // Drawn once per house, so its stories share one footprint.
        const double width = random.Between(8.0, 14.0);
        const double depth = random.Between(6.0, 10.0);
        for (int s = 0; s < options.stories && !builder.Full(); ++s)
            builder.Build(origin, width, depth, static_cast<Int16>(s), s + 1 == options.stories);
    }
    return counts;
}

}  // namespace Generator
