#include "ImportFixture.hpp"

#include "Bim/BimUserData.hpp"
#include "Support/LogText.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/ParamLists.hpp"

#include <algorithm>
#include <sstream>

namespace {

// The sizes 0.8 and 0.6 stand twice, in the part's own fields and in the parameters A and B.
// Change both places together, or the part contradicts itself.
Sim::SimLibPart Part(API_LibTypeID type, const char* name, const char* guid)
{
    Sim::SimLibPart part;
    part.type = type;
    part.name = GS::UniString(name, GS::CC_UTF8);
    part.mainGuid = GS::Guid(guid);
    part.a = 0.8;
    part.b = 0.6;
    Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Length, "A", 0.8));
    Sim::AddParam(part.defaults, Sim::MakeParam(APIParT_Length, "B", 0.6));
    Sim::AddParam(part.defaults, Sim::MakeTextParam("finish", u"Oak"));
    return part;
}

// The guid is the link to the library file. The name is just "Part", which matches none of the
// files written in SetUp ("Door 01", "Window 01", "Table 01").
Bim::ObjectInfo PartInfo(const char* part)
{
    Bim::ObjectInfo info;
    info.libPartGuid = GS::Guid(part);
    info.docuName = GS::UniString("Part", GS::CC_UTF8);
    return info;
}

// The writer leaves "downloadUrl" empty, as an export does.
Json::Value WithDownload(Json::Value object, const std::string& downloadUrl)
{
    // The object was passed by value, so the caller's copy keeps its own entry. The key is
    // overwritten even when the given address is empty.
    object["objectInfo"]["downloadUrl"] = downloadUrl;
    return object;
}

// Makes a list with a single contour. Points are taken over as given, without closing the outline,
// so the caller has to repeat the first point at the end, as Square does. Only x and y are set;
// the rest of each segment keeps its defaults.
Bim::PolygonList Contours(const std::vector<API_Coord>& contour)
{
    GS::Array<Bim::BimPolySegment> points;
    for (const API_Coord& c : contour) {
        Bim::BimPolySegment s;
        s.x = c.x;
        s.y = c.y;
        points.Push(s);
    }
    Bim::PolygonList list;
    list.Push(points);
    return list;
}

// Works for any record type that has a ToJson filling a Json::Value, which lets the five element
// builders share it.
template <typename Record>
Json::Value ToObject(const Record& record)
{
    Json::Value object;
    record.ToJson(object);
    return object;
}

}  // namespace

void ImportFixture::SetUp()
{
    // The base class is set up before the files are written to the folder. Each ASSERT_TRUE ends
    // SetUp at the first file that cannot be written, and GoogleTest then skips the test body.
    LibraryDownloadFixture::SetUp();
    ASSERT_TRUE(Sim::WriteLibraryPartFile(folder + "/Door 01.gsm", Part(APILib_DoorID, "Door 01", kDoorPart)));
    ASSERT_TRUE(Sim::WriteLibraryPartFile(folder + "/Window 01.gsm", Part(APILib_WindowID, "Window 01", kWindowPart)));
    Sim::SimLibPart table = Part(APILib_ObjectID, "Table 01", kTablePart);
    table.parentMainGuid = GS::Guid("103E8D2C-8230-42E1-9597-46F84CCE28C0");  // an object of the general family
    ASSERT_TRUE(Sim::WriteLibraryPartFile(folder + "/Table 01.gsm", table));
}

// Every section is present from the start, so a test can append to the one it needs while the
// others stay valid and empty.
Json::Value ImportFixture::Document(const char* platform)
{
    Json::Value root(Json::objectValue);
    root["plainIntelligentObject"]["platform"] = platform;
    root["plainIntelligentObject"]["lang"] = "en";
    root["plainIntelligentObject"]["version"] = "2.03";
    // Assigning an array value makes each key an empty list; a key that was merely looked up would
    // hold null.
    for (const char* kind : {"Composites", "BuildingMaterials", "Surfaces", "Patterns", "Layers"})
        root["Attributes"][kind] = Json::Value(Json::arrayValue);
    Json::Value level;
    level["name"] = "Ground Floor";
    level["uniqueId"] = 0;
    level["level"] = 0.0;
    // Levels needs no such preparation, because appending to a null value turns it into an array.
    root["Levels"].append(level);
    // Three sections with five kinds each give fifteen empty lists.
    for (const char* section : {"ElementsToCreate", "ElementsToModify", "ElementsToDelete"})
        for (const char* kind : {"Walls", "Slabs", "Roofs", "Openings", "Objects"})
            root[section][kind] = Json::Value(Json::arrayValue);
    return root;
}

// The caller chooses the id and the reference line; height 3 m, thickness 0.3 m and the material
// are fixed. The type is set by hand because the record does not come from a host element.
Json::Value ImportFixture::Wall(const std::string& bimId, API_Coord begin, API_Coord end)
{
    Bim::BimElementWall wall;
    wall.bimId = GS::Guid(bimId.c_str());
    wall.head.typeID = API_WallID;
    Bim::WallPlacement& p = wall.placement;
    p.structureType = Bim::kStructureBuildingMaterial;
    p.buildingMaterialIndex = ACAPI_MakeAttributeIndex(1);
    p.height = 3.0;
    p.thickness = 0.3;
    p.refLine[0] = begin;
    p.refLine[1] = end;
    return ToObject(wall);
}

Json::Value ImportFixture::Slab(const std::string& bimId, const std::vector<API_Coord>& contour)
{
    Bim::BimElementSlab slab;
    slab.bimId = GS::Guid(bimId.c_str());
    slab.head.typeID = API_SlabID;
    slab.placement.thickness = 0.2;
    slab.placement.buildingMaterialIndex = ACAPI_MakeAttributeIndex(1);
    slab.placement.polygonList = Contours(contour);
    return ToObject(slab);
}

// The first two contour points also serve as the base line, so the contour needs at least two.
// Square(0, 0, 4) gives a base line from (0, 0) to (4, 0). The angle is in radians.
Json::Value ImportFixture::Roof(const std::string& bimId, const std::vector<API_Coord>& contour, double angle)
{
    Bim::BimElementRoof roof;
    roof.bimId = GS::Guid(bimId.c_str());
    roof.head.typeID = API_RoofID;
    roof.placement.thickness = 0.2;
    roof.placement.angle = angle;
    roof.placement.buildingMaterialIndex = ACAPI_MakeAttributeIndex(1);
    roof.placement.baseLine[0] = contour[0];
    roof.placement.baseLine[1] = contour[1];
    roof.placement.polygonList = Contours(contour);
    return ToObject(roof);
}

// The host wall is given only by its bimId, so the wall with that id has to be in the same
// document or already in the host for the link to lead anywhere. The position is in metres, and
// the type decides between door and window.
Json::Value ImportFixture::Opening(const std::string& bimId, API_ElemTypeID type, const std::string& hostId,
                                   const char* part, double position, const std::string& downloadUrl)
{
    Bim::BimElementOpening opening;
    opening.bimId = GS::Guid(bimId.c_str());
    opening.head.typeID = type;
    Bim::OpeningPlacement& p = opening.placement;
    p.width = 0.9;
    p.height = 2.1;
    p.revealDepth = 0.05;
    p.hostLocation = position;
    p.hostWall.bimId = GS::Guid(hostId.c_str());
    p.objectInfo = PartInfo(part);
    return WithDownload(ToObject(opening), downloadUrl);
}

// Sets the location in the plan only; height and rotation keep the defaults of a new record.
Json::Value ImportFixture::Object(const std::string& bimId, const char* part, API_Coord position,
                                  const std::string& downloadUrl)
{
    Bim::BimElementObject object;
    object.bimId = GS::Guid(bimId.c_str());
    object.head.typeID = API_ObjectID;
    object.placement.location = position;
    object.placement.objectInfo = PartInfo(part);
    return WithDownload(ToObject(object), downloadUrl);
}

// Runs counterclockwise from the lower left corner for a positive size and repeats the first point
// to close the outline: Square(0, 0, 4) gives (0,0), (4,0), (4,4), (0,4), (0,0).
std::vector<API_Coord> ImportFixture::Square(double x0, double y0, double size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
}

// Returns pointers to the simulated host's elements, not copies of them.
std::vector<const Sim::SimElement*> ImportFixture::HostElements(API_ElemTypeID type)
{
    std::vector<const Sim::SimElement*> found;
    for (const API_Guid& guid : Elements().AllOfType(type)) found.push_back(Elements().Find(guid));
    return found;
}

std::string ImportFixture::StoredBimId(const API_Guid& guid)
{
    // The guid alone identifies the element here; the rest of the header stays zero.
    API_Elem_Head head{};
    head.guid = guid;
    GS::Guid bimId;
    // Reading is tried only when user data is there. A failed read also gives an empty string, so
    // a caller cannot tell it from an element without an id.
    if (!HasBimUserData(head) || GetBimUserData(head, bimId) != NoError) return "";
    return bimId.ToString();
}

bool ImportFixture::LogHas(const std::string& line) const { return LogText::Has(line); }

std::string ImportFixture::Send(const Json::Value& request, unsigned* status)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Request(Json::writeString(builder, request), status);
}

std::vector<std::string> ImportFixture::ShownLog() const { return LogText::ShownLines(); }

bool ImportFixture::ShownLogHas(const std::string& line) const { return LogText::ShownHas(line); }

size_t ImportFixture::ShownLogCount(const std::string& text) const { return LogText::ShownCount(text); }

Json::Value ImportFixture::SmallModel(const char* platform)
{
    Json::Value doc = Document(platform);
    // A reference into doc, so the appends below change the document that is returned.
    Json::Value& create = doc["ElementsToCreate"];
    create["Walls"].append(Wall(kWallId, {0, 0}, {6, 0}));
    create["Slabs"].append(Slab(kSlabId, Square(0, 0, 4)));
    // The angle is pi / 6.
    create["Roofs"].append(Roof(kRoofId, Square(0, 0, 4), 0.5235987755982988));
    // Both openings name the wall added above. Their positions are 3 m apart and each is 0.9 m
    // wide, so they do not overlap, and both fit within the 6 m of the wall.
    create["Openings"].append(Opening(kDoorId, API_DoorID, kWallId, kDoorPart, 1.0));
    create["Openings"].append(Opening(kWindowId, API_WindowID, kWallId, kWindowPart, 4.0));
    create["Objects"].append(Object(kTableId, kTablePart, {1, 2}));
    return doc;
}
