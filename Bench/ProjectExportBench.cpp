// GET-PROJECT through the dispatcher on generated models of 10,000 and 100,000
// elements in the simulated host, against the bare JSON library writing the same
// document (the produced text parsed once into a value, then only its write
// timed). Each measurement runs in a child process of its own so its peak memory
// can be told apart: the export's peak above the built model, the bare write's
// peak above the process before the value was made.
//
// Each measurement is taken --repeat times (default 3), each in a fresh child, and
// the fastest is reported, so a busy machine disturbs the ratios less.
//
// Usage: tolvane_export_bench [--repeat K] [N ...]   (default 10000 100000)
#include "Api/FunctionTable.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Elements.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/Outlines.hpp"
#include "Sim/ParamLists.hpp"
#include "Sim/Stories.hpp"
#include "Win/StandIn.hpp"

#include "ProcStatus.hpp"
#include "Support/BimIdUserData.hpp"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace fs = std::filesystem;

namespace {

struct Result {
    double seconds = 0.0;
    long peakKiB = 0;  // above the baseline
    long textBytes = 0;
    int status = -1;
};

// Runs the measurement in a child; its result comes back through a pipe.
template <typename F>
Result InChild(F&& measure)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Result r = measure();
        if (::write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    Result r;
    if (::read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) throw std::runtime_error("child failed");
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return r;
}

Sim::SimLibPart Part(API_LibTypeID type, const char* name, const char* guid, const GS::Guid& parent,
                     const std::string& folder)
{
    Sim::SimLibPart part;
    part.type = type;
    part.name = GS::UniString(name);
    part.fileName = GS::UniString(std::string(name) + ".gsm");
    part.filePath = GS::UniString(folder + "/" + name + ".gsm", GS::CC_UTF8);
    part.mainGuid = GS::Guid(guid);
    part.parentMainGuid = parent;
    std::ofstream(folder + "/" + name + ".gsm") << name;
    return part;
}

void StoreBimId(Sim::SimElement& element)
{
    element.userData = BimIdUserData(GS::Guid::Generate());
}

// A model of n elements in bays of ten: four walls, a window and a door in the
// first two, a slab, a roof, an object and a lamp; three stories; every element
// has the bimId of an earlier export; objects carry a few parameters.
void BuildModel(int n, const std::string& root)
{
    Sim::AttributeStore& attributes = Sim::GetAttributes();
    attributes.AddPen(0.0, 0.0, 0.0);
    attributes.AddBuildingMaterial(GS::UniString("Concrete"), {});
    const Int32 paint = attributes.AddSurface(GS::UniString("Paint"));

    std::vector<Sim::SimStory> stories;
    for (int s = 0; s < 3; ++s) stories.push_back(Sim::SimStory{0, 3.0 * s, std::u16string(u"Story")});
    Sim::GetStories().Reset(0, stories);

    const std::string folder = root + "/Library";
    fs::create_directories(folder);
    Sim::LibraryPartStore& parts = Sim::GetLibraryParts();
    const GS::Guid general("103E8D2C-8230-42E1-9597-46F84CCE28C0");
    parts.Add(Sim::GeneralObjectPart());
    const Int32 window = parts.Add(Part(APILib_WindowID, "Window", "11111111-0000-4000-8000-000000000001", general, folder));
    const Int32 door = parts.Add(Part(APILib_DoorID, "Door", "11111111-0000-4000-8000-000000000002", general, folder));
    const Int32 chair = parts.Add(Part(APILib_ObjectID, "Chair", "11111111-0000-4000-8000-000000000003", general, folder));
    const Int32 lamp = parts.Add(Part(APILib_LampID, "Lamp", "11111111-0000-4000-8000-000000000004", general, folder));
    Sim::ParamList params;
    Sim::AddParam(params, Sim::MakeParam(APIParT_Length, "A", 0.6));
    Sim::AddParam(params, Sim::MakeParam(APIParT_Length, "B", 0.5));
    Sim::AddParam(params, Sim::MakeParam(APIParT_Mater, "mat", paint));

    Sim::ElementStore& store = Sim::GetElements();
    API_Guid walls[2] = {};
    for (int i = 0; i < n; ++i) {
        const double x = (i / 10 % 100) * 10.0;
        const double y = (i / 1000) * 10.0;
        const Int16 story = static_cast<Int16>(i % 3);
        API_Element e{};
        e.header.floorInd = story;
        e.header.layer = ACAPI_MakeAttributeIndex(1);
        Sim::ElementMemoData memo;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                e.header.typeID = API_WallID;
                e.wall.begC = {x, y + (i % 10)};
                e.wall.endC = {x + 8.0, y + (i % 10)};
                e.wall.height = 3.0;
                e.wall.thickness = e.wall.thickness1 = 0.3;
                e.wall.modelElemStructureType = API_BasicStructure;
                e.wall.buildingMaterial = ACAPI_MakeAttributeIndex(1);
                e.wall.composite = ACAPI_MakeAttributeIndex(-1);
                e.wall.slantAlpha = e.wall.slantBeta = API_RightAngle;
                e.wall.refMat = {true, ACAPI_MakeAttributeIndex(paint)};
                break;
            case 4:
            case 5:
                e.header.typeID = i % 10 == 4 ? API_WindowID : API_DoorID;
                e.header.floorInd = store.Find(walls[i % 10 - 4])->record.header.floorInd;
                e.window.owner = walls[i % 10 - 4];
                e.window.objLoc = 2.0;
                e.window.openingBase.libInd = i % 10 == 4 ? window : door;
                e.window.openingBase.width = 1.0;
                e.window.openingBase.height = 2.0;
                e.window.openingBase.revealDepthFromSide = 0.1;
                memo.params = params.params;
                break;
            case 6:
            case 7: {
                e.header.typeID = i % 10 == 6 ? API_SlabID : API_RoofID;
                memo = Sim::MakeOutline({{{x, y}, {x + 8, y}, {x + 8, y + 6}, {x, y + 6}, {x, y}}});
                const API_Polygon counts = Sim::OutlineHeader(memo);
                if (e.header.typeID == API_SlabID) {
                    e.slab.thickness = 0.25;
                    e.slab.nCoords = counts.nCoords;
                    e.slab.nSubPolys = counts.nSubPolys;
                    e.slab.nArcs = counts.nArcs;
                    e.slab.modelElemStructureType = API_BasicStructure;
                    e.slab.buildingMaterial = ACAPI_MakeAttributeIndex(1);
                } else {
                    e.roof.thickness = 0.2;
                    e.roof.angle = 0.5;
                    e.roof.nCoords = counts.nCoords;
                    e.roof.nSubPolys = counts.nSubPolys;
                    e.roof.nArcs = counts.nArcs;
                    e.roof.modelElemStructureType = API_BasicStructure;
                    e.roof.buildingMaterial = ACAPI_MakeAttributeIndex(1);
                    e.roof.baseLineEnd = {x + 8, y};
                }
                break;
            }
            default:
                e.header.typeID = i % 10 == 8 ? API_ObjectID : API_LampID;
                e.object.libInd = i % 10 == 8 ? chair : lamp;
                e.object.pos = {x + 1, y + 1};
                memo.params = params.params;
                break;
        }
        const API_Guid guid = store.Create(e, memo);
        if (i % 10 < 2) walls[i % 10] = guid;
        StoreBimId(*store.Find(guid));
    }
}

std::unique_ptr<Sim::Host> AttachedHost()
{
    auto host = std::make_unique<Sim::Host>(API_HostVersion);
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
        throw std::runtime_error("the add-on did not attach");
    host->GetCalls().SetJournalling(false);
    return host;
}

Result MeasureExport(int n, const std::string& root, const std::string& documentFile)
{
    return InChild([&] {
        Win::SetRootFolder(root);
        auto host = AttachedHost();
        BuildModel(n, root);
        Result r;
        std::string response;
        EvictCaches();
        const long baseline = Baseline();
        const auto start = std::chrono::steady_clock::now();
        r.status = StatusCode(ProcessRequest(nullptr, R"({"verb":"GET-PROJECT"})", response, "", ""));
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.peakKiB = PeakSince(baseline);
        r.textBytes = static_cast<long>(response.size());
        std::ofstream(documentFile, std::ios::binary) << response;
        return r;
    });
}

Result MeasureBareWrite(const std::string& documentFile)
{
    return InChild([&] {
        Result r;
        const long baseline = Baseline();
        Json::Value value;
        {
            std::ifstream in(documentFile, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            value = ParseJson(text.str(), false);
        }
        // The text is gone; what stays is the value the library holds.
        EvictCaches();
        RestartPeak();
        const auto start = std::chrono::steady_clock::now();
        const std::string written = WriteJson(value);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.peakKiB = PeakSince(baseline);
        r.textBytes = static_cast<long>(written.size());
        r.status = 0;
        return r;
    });
}

// The fastest of repeat runs; the peak memory is the largest seen.
template <typename F>
Result Fastest(int repeat, F&& measure)
{
    Result best = measure();
    for (int i = 1; i < repeat && best.status == 0; ++i) {
        const Result r = measure();
        if (r.status != 0) return r;
        if (r.seconds < best.seconds) best.seconds = r.seconds;
        if (r.peakKiB > best.peakKiB) best.peakKiB = r.peakKiB;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    int repeat = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000};

    std::string pattern = (fs::temp_directory_path() / "tolvane-export-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string root = pattern;

    std::printf("%9s %12s %12s %7s %12s %12s %7s %12s\n", "elements", "export s", "bare write s", "ratio",
                "export MiB", "bare MiB", "ratio", "document MB");
    double previous = 0.0;
    int previousN = 0;
    for (int n : sizes) {
        const std::string documentFile = root + "/document-" + std::to_string(n) + ".json";
        const Result exported =
            Fastest(repeat, [&, run = 0]() mutable {
                return MeasureExport(n, root + "/run-" + std::to_string(n) + "-" + std::to_string(run++), documentFile);
            });
        if (exported.status != 0) {
            std::printf("GET-PROJECT of %d elements answered status %d\n", n, exported.status);
            return 1;
        }
        const Result bare = Fastest(repeat, [&] { return MeasureBareWrite(documentFile); });
        std::printf("%9d %12.3f %12.3f %7.2f %12.1f %12.1f %7.2f %12.1f\n", n, exported.seconds, bare.seconds,
                    exported.seconds / bare.seconds, static_cast<double>(exported.peakKiB) / 1024.0,
                    static_cast<double>(bare.peakKiB) / 1024.0,
                    static_cast<double>(exported.peakKiB) / static_cast<double>(bare.peakKiB),
                    static_cast<double>(exported.textBytes) / 1e6);
        if (previousN != 0)
            std::printf("          %dx the elements: %.2fx the export time\n", n / previousN,
                        exported.seconds / previous);
        previous = exported.seconds;
        previousN = n;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
