// LOAD-PROJECT of generated documents of 10,000 and 100,000 elements into an
// empty simulated host (their library files already in the library folder),
// against the bare JSON library parsing the same text; then UPDATE-PROJECT of a
// part of the 100,000 elements. Each measurement runs in a child process of its
// own, so its peak memory (the growth of the resident set) is its own.
#include "Api/FunctionTable.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryFiles.hpp"
#include "Sim/Output.hpp"

#include "GS/TextHelpers.hpp"

#include "ProcStatus.hpp"

#include <json/json.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace {

const char* kDoorPart = "D0D0D0D0-1111-2222-3333-444444444444";
const char* kTablePart = "7AB1E000-1111-2222-3333-444444444444";

std::string Id(char kind, int i)
{
    char text[40];
    std::snprintf(text, sizeof text, "%08X-0000-4000-8000-%012X", static_cast<unsigned>(kind), static_cast<unsigned>(i));
    return text;
}

Json::Value Point(double x, double y)
{
    Json::Value p;
    p["x"] = x;
    p["y"] = y;
    return p;
}

Json::Value Item(const char* name, double value)
{
    Json::Value item;
    item["id"] = name;
    item["value"] = value;
    return item;
}

Json::Value Wall(int i, double x, double y)
{
    Json::Value w;
    w["type"] = "Wall";
    w["bimId"] = Id('W', i);
    Json::Value& p = w["placementInfo"];
    p["levelId"] = 0;
    p["layerIndex"] = 1;
    p["flipped"] = false;
    p["height"] = 3000.0;
    p["offsetZ"] = 0.0;
    p["thickness"] = 300.0;
    p["refOffset"] = 0.0;
    p["refLine"].append(Point(x * 1000, y * 1000));
    p["refLine"].append(Point(x * 1000 + 4000, y * 1000));
    p["refLineLoc"] = "Outside";
    p["structureType"] = "BuildingMaterial";
    p["buildingMaterialIndex"] = 1;
    p["refMat"] = -1;
    p["oppMat"] = -1;
    p["sideMat"] = -1;
    return w;
}

Json::Value Slab(int i, double x, double y)
{
    Json::Value s;
    s["type"] = "Slab";
    s["bimId"] = Id('S', i);
    Json::Value& p = s["placementInfo"];
    p["levelId"] = 0;
    p["layerIndex"] = 1;
    p["offsetZ"] = 0.0;
    p["thickness"] = 200.0;
    p["structureType"] = "BuildingMaterial";
    p["buildingMaterialIndex"] = 1;
    p["topMat"] = -1;
    p["sideMat"] = -1;
    p["botMat"] = -1;
    Json::Value contour(Json::arrayValue);
    for (const auto& c : {std::pair<double, double>{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}})
        contour.append(Point((x + c.first) * 1000, (y + c.second) * 1000));
    p["polygonList"].append(contour);
    return s;
}

Json::Value ObjectInfo(const char* part)
{
    Json::Value o;
    o["archicadId"] = part;
    o["name"] = "Part";
    o["parent"] = "";
    o["downloadUrl"] = "";
    o["downloadDependencies"] = Json::Value(Json::arrayValue);
    o["attributeList"].append(Item("A", 900.0));
    return o;
}

Json::Value Door(int i, int wall)
{
    Json::Value d;
    d["type"] = "Door";
    d["bimId"] = Id('D', i);
    Json::Value& p = d["placementInfo"];
    p["levelId"] = 0;
    p["layerIndex"] = 1;
    p["hostLocation"] = 1000.0;
    p["sillHeight"] = 0.0;
    p["width"] = 900.0;
    p["height"] = 2100.0;
    p["revealDepth"] = 0.0;
    p["handFlipped"] = true;
    p["faceFlipped"] = true;
    p["hostId"] = Id('W', wall);
    d["objectInfo"] = ObjectInfo(kDoorPart);
    return d;
}

Json::Value Table(int i, double x, double y)
{
    Json::Value t;
    t["type"] = "Object";
    t["bimId"] = Id('O', i);
    Json::Value& p = t["placementInfo"];
    p["levelId"] = 0;
    p["layerIndex"] = 1;
    p["rotationZ"] = 0.0;
    Json::Value location;
    location["x"] = x * 1000;
    location["y"] = y * 1000;
    location["z"] = 0.0;
    p["location"] = location;
    p["reflected"] = false;
    t["objectInfo"] = ObjectInfo(kTablePart);
    return t;
}

Json::Value Document(const char* verb)
{
    Json::Value root;
    root["verb"] = verb;
    root["plainIntelligentObject"]["platform"] = "archicad";
    root["plainIntelligentObject"]["lang"] = "en";
    root["plainIntelligentObject"]["version"] = "2.03";
    for (const char* kind : {"Composites", "BuildingMaterials", "Surfaces", "Patterns", "Layers"})
        root["Attributes"][kind] = Json::Value(Json::arrayValue);
    Json::Value level;
    level["name"] = "Ground Floor";
    level["uniqueId"] = 0;
    level["level"] = 0.0;
    root["Levels"].append(level);
    for (const char* section : {"ElementsToCreate", "ElementsToModify", "ElementsToDelete"})
        for (const char* kind : {"Walls", "Slabs", "Roofs", "Openings", "Objects"})
            root[section][kind] = Json::Value(Json::arrayValue);
    return root;
}

// Two fifths walls, one fifth each slabs, doors (one in every other wall) and objects.
std::string LoadText(int n)
{
    Json::Value doc = Document("LOAD-PROJECT");
    Json::Value& create = doc["ElementsToCreate"];
    for (int i = 0; i < n; ++i) {
        const double x = (i % 100) * 5.0, y = (i / 100) * 5.0;
        switch (i % 5) {
            case 0:
            case 1: create["Walls"].append(Wall(i, x, y)); break;
            case 2: create["Slabs"].append(Slab(i, x, y)); break;
            case 3: create["Openings"].append(Door(i, i - 3)); break;
            default: create["Objects"].append(Table(i, x, y)); break;
        }
    }
    return Json::FastWriter().write(doc);
}

// Every tenth element (every kind) changed by one key, or a share of them.
std::string UpdateText(int n, int every)
{
    Json::Value doc = Document("UPDATE-PROJECT");
    Json::Value& modify = doc["ElementsToModify"];
    for (int i = 0; i < n; i += every) {
        const int k = i + (i / every) % 5;  // walk the kinds
        Json::Value e;
        switch (k % 5) {
            case 0:
            case 1: e["type"] = "Wall"; e["bimId"] = Id('W', k); e["placementInfo"]["height"] = 3200.0; modify["Walls"].append(e); break;
            case 2: e["type"] = "Slab"; e["bimId"] = Id('S', k); e["placementInfo"]["thickness"] = 250.0; modify["Slabs"].append(e); break;
            case 3: e["type"] = "Door"; e["bimId"] = Id('D', k); e["placementInfo"]["width"] = 1000.0; modify["Openings"].append(e); break;
            default: e["type"] = "Object"; e["bimId"] = Id('O', k); e["placementInfo"]["rotationZ"] = 90.0; modify["Objects"].append(e); break;
        }
    }
    return Json::FastWriter().write(doc);
}

long ResidentKb() { return ProcStatusKb("VmRSS:"); }

// The peak resident set since the last reset (a child inherits its parent's peak).
long PeakKb() { return ProcStatusKb("VmHWM:"); }

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Measure {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Runs this program again as "<mode> <files>": a fresh process, so its peak
// resident set is the measurement's own (less what it held before starting).
Measure InChild(const std::string& self, const std::string& arguments)
{
    Measure m;
    const std::string command = self + " " + arguments + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return m;
    if (std::fscanf(child, "%lf %ld %d", &m.seconds, &m.peakKb, &m.status) != 3) m.status = -1;
    pclose(child);
    return m;
}

std::unique_ptr<Sim::Host> AttachedHost(const std::string& folder)
{
    auto host = std::make_unique<Sim::Host>(API_HostVersion);
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
        throw std::runtime_error("the add-on did not attach");
    GS::CopyCString(folder.c_str(), State().libraryFolderPath, sizeof State().libraryFolderPath);
    host->GetCalls().SetJournalling(false);  // a journal of every call would measure the test aid
    return host;
}

int Request(const std::string& text)
{
    std::string response;
    return ProcessRequest(nullptr, text, response, State().pluginName, State().pluginVersion);
}

std::string LibraryFolderPath()
{
    return (std::filesystem::temp_directory_path() / "tolvane-import-bench").string();
}

// The library folder with the door and table parts the documents place.
std::string LibraryFolder()
{
    const std::string folder = LibraryFolderPath();
    std::filesystem::create_directories(folder);
    Sim::SimLibPart door;
    door.type = APILib_DoorID;
    door.name = GS::UniString("Door", GS::CC_UTF8);
    door.mainGuid = GS::Guid(kDoorPart);
    Sim::WriteLibraryPartFile(folder + "/Door.gsm", door);
    Sim::SimLibPart table;
    table.name = GS::UniString("Table", GS::CC_UTF8);
    table.mainGuid = GS::Guid(kTablePart);
    table.parentMainGuid = GS::Guid("103E8D2C-8230-42E1-9597-46F84CCE28C0");
    Sim::WriteLibraryPartFile(folder + "/Table.gsm", table);
    return folder;
}

}  // namespace

// The child's side: one measurement, printed as "seconds peakKb status".
int RunMode(const std::string& mode, char** files)
{
    const std::string text = ReadText(files[0]);
    const std::string second = mode == "update" ? ReadText(files[1]) : std::string();
    std::unique_ptr<Sim::Host> host;
    if (mode != "parse") host = AttachedHost(LibraryFolder());
    if (mode == "update" && Request(text) != 0) return 1;
    const long base = ResidentKb();
    const long hwmBefore = PeakKb();
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    if (mode == "parse") {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        status = reader->parse(text.data(), text.data() + text.size(), &root, &errors) ? 0 : 1;
        const double seconds = Seconds(start);
        std::printf("%f %ld %d\n", seconds, PeakKb() - base, status);
        return 0;
    }
    status = Request(mode == "update" ? second : text);
    const double seconds = Seconds(start);
    // An update starts from the loaded model: its growth counts from the peak of the load.
    const long peak = mode == "update" ? PeakKb() - std::max(base, hwmBefore) : PeakKb() - base;
    std::printf("%f %ld %d\n", seconds, peak, status);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 2) return RunMode(argv[1], argv + 2);
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    const std::string dir = (std::filesystem::temp_directory_path() / "tolvane-import-bench-texts").string();
    std::filesystem::create_directories(dir);
    double loadSeconds[2] = {0, 0};
    const int sizes[2] = {10000, 100000};
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        const std::string file = dir + "/load" + std::to_string(n) + ".json";
        WriteText(file, LoadText(n));
        const double megabytes = std::filesystem::file_size(file) / 1e6;
        const Measure parse = InChild(self, "parse " + file);
        const Measure load = InChild(self, "load " + file);
        loadSeconds[s] = load.seconds;
        std::printf("%7d elements, %5.1f MB text: bare parse %.3f s, %6.1f MB | LOAD-PROJECT %.3f s, %6.1f MB "
                    "(status %d) | time %.2fx, memory %.2fx\n",
                    n, megabytes, parse.seconds, parse.peakKb / 1024.0, load.seconds, load.peakKb / 1024.0,
                    load.status, load.seconds / parse.seconds, static_cast<double>(load.peakKb) / parse.peakKb);
    }
    std::printf("10x elements: %.2fx the time\n", loadSeconds[1] / loadSeconds[0]);
    for (int every : {100, 10}) {
        const std::string file = dir + "/update" + std::to_string(every) + ".json";
        WriteText(file, UpdateText(100000, every));
        const Measure m = InChild(self, "update " + dir + "/load100000.json " + file);
        std::printf("UPDATE-PROJECT of %d of 100000 elements: %.3f s, %.1f MB (status %d)\n", 100000 / every,
                    m.seconds, m.peakKb / 1024.0, m.status);
    }
    std::error_code ec;
    if (std::getenv("TOLVANE_BENCH_KEEP") == nullptr) std::filesystem::remove_all(dir, ec);
    std::filesystem::remove_all(LibraryFolderPath(), ec);
    return 0;
}
