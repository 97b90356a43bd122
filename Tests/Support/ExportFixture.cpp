#include "ExportFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/LibraryParts.hpp"
#include "Win/StandIn.hpp"
#include "Support/BimIdUserData.hpp"
#include "Support/LogText.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The file name is the last component of the path, so a path ending in "/Chair 01.gsm" gives
// "Chair 01.gsm". All parts share one revision guid and differ in their main guid.
Sim::SimLibPart Part(API_LibTypeID type, const char* name, const char* main, const GS::Guid& parent,
                     const std::string& path)
{
    Sim::SimLibPart part;
    part.type = type;
    part.name = GS::UniString(name, GS::CC_UTF8);
    part.fileName = GS::UniString(fs::path(path).filename().string(), GS::CC_UTF8);
    part.filePath = GS::UniString(path, GS::CC_UTF8);
    part.mainGuid = GS::Guid(main);
    part.revisionGuid = GS::Guid("00000000-0000-0000-0000-000000000001");
    part.parentMainGuid = parent;
    return part;
}

}  // namespace

void ExportFixture::SetUp()
{
    root = temp.Path();
    Win::SetRootFolder(root);
    AddonFixture::SetUp();

    Sim::LibraryPartStore& parts = Sim::GetLibraryParts();
    const GS::Guid general("103E8D2C-8230-42E1-9597-46F84CCE28C0");
    parts.Add(Sim::GeneralObjectPart());
    const std::string lib = root + "/SourceLibrary/";
    const GS::Guid windowFamily("22222222-0000-4000-8000-000000000001");
    const GS::Guid doorFamily("22222222-0000-4000-8000-000000000002");
    windowPart = parts.Add(Part(APILib_WindowID, "Window 01", "11111111-0000-4000-8000-000000000001", windowFamily,
                                lib + "Window 01.gsm"));
    doorPart = parts.Add(Part(APILib_DoorID, "Door 01", "11111111-0000-4000-8000-000000000002", doorFamily,
                              lib + "Door 01.gsm"));
    chairPart = parts.Add(Part(APILib_ObjectID, "Chair 01", "11111111-0000-4000-8000-000000000003", general,
                               lib + "Chair 01.gsm"));
    lampPart = parts.Add(Part(APILib_LampID, "Lamp 01", "11111111-0000-4000-8000-000000000004", general,
                              lib + "Lamp 01.gsm"));
    stairPart = parts.Add(Part(APILib_ObjectID, "Stair 01", "11111111-0000-4000-8000-000000000005", GS::Guid(),
                               lib + "Stair 01.gsm"));
    for (const char* file : {"Window 01.gsm", "Door 01.gsm", "Chair 01.gsm", "Lamp 01.gsm", "Stair 01.gsm"})
        WriteFile(std::string("SourceLibrary/") + file, std::string("part ") + file);
}

void ExportFixture::TearDown()
{
    AddonFixture::TearDown();
    Win::SetRootFolder("");
}

// The order matters: the surface index is needed for the wall, and the wall's guid for both
// openings. Lengths are in metres.
ModelFixture::SmallModel ExportFixture::BuildLibraryModel()
{
    using namespace ModelFixture;
    SetStories(0, {{u"Ground Floor", 0.0}, {u"First Floor", 3.0}});
    Sim::AttributeStore& attributes = Sim::GetAttributes();
    attributes.AddPen(0.0, 0.0, 0.0);
    Sim::AttributeStore::BuildingMaterialValues concrete;
    concrete.id = GS::UniString("BM-01");
    concrete.density = 2400.0;
    attributes.AddBuildingMaterial(GS::UniString("Concrete"), concrete);
    const Int32 paint = attributes.AddSurface(GS::UniString("White Paint"));
    SmallModel m;
    m.wall = AddWall({0.0, 0.0}, {6.0, 0.0});
    // Marks the reference side as having its own surface and names it by the index AddSurface
    // returned.
    Sim::GetElements().Find(m.wall)->record.wall.refMat = {true, ACAPI_MakeAttributeIndex(paint)};
    m.door = AddOpening(API_DoorID, m.wall, 1.0, doorPart);
    m.window = AddOpening(API_WindowID, m.wall, 4.0, windowPart);
    // The first polygon is the outline, the second the 1 x 1 m hole.
    m.slab = AddSlab({Rectangle(0.0, 0.0, 6.0, 4.0), Rectangle(2.0, 2.0, 3.0, 3.0)});
    m.object = AddObject(API_ObjectID, {1.0, 2.0}, 0, chairPart);
    m.lamp = AddObject(API_LampID, {4.0, 2.0}, 0, lampPart);
    // atan(1) is pi/4, so the expression gives pi/6, a slope of 30 degrees in radians; the last
    // argument is the story.
    m.roof = AddRoof({Rectangle(0.0, 0.0, 6.0, 4.0)}, std::atan(1.0) * 4.0 / 6.0, 1);
    return m;
}

void ExportFixture::StoreBimId(const API_Guid& element, const char* bimId)
{
    Sim::GetElements().Find(element)->userData = BimIdUserData(GS::Guid(bimId));
}

// Replaces an existing file. Binary mode keeps the text byte for byte.
void ExportFixture::WriteFile(const std::string& relative, const std::string& text) const
{
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, just as an empty file does; Exists tells the
// two apart.
std::string ExportFixture::ReadFile(const std::string& relative) const
{
    std::ifstream in(fs::path(root) / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ExportFixture::Exists(const std::string& relative) const { return fs::exists(fs::path(root) / relative); }

bool ExportFixture::LogContains(const std::string& part) const { return LogText::Contains(part); }

int ExportFixture::LogCount(const std::string& part) const { return LogText::Count(part); }

std::string ExportFixture::LogText() const { return LogText::Text(); }
