// Writes and reads the exchange document of a generated model of N elements:
// the cost per element should stay flat as N grows.
#include "Api/FunctionTable.hpp"
#include "Bim/BimProject.hpp"
#include "Bim/ProjectExport.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Sim/AddonSlot.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace {

// The caller owns the host and has to hold it for as long as the add-on is used; a failed attach
// throws, so a returned host is an attached one.
std::unique_ptr<Sim::Host> AttachedHost()
{
    auto host = std::make_unique<Sim::Host>(API_HostVersion);
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
        throw std::runtime_error("the add-on did not attach");
    return host;
}

// A closed contour 4 wide and 3 deep: the first corner is repeated at the end, giving five points.
// Rectangle(5, 0) yields (5,0), (9,0), (9,3), (5,3), (5,0).
GS::Array<Bim::BimPolySegment> Rectangle(double x, double y)
{
    GS::Array<Bim::BimPolySegment> contour;
    for (const API_Coord& c : {API_Coord{x, y}, API_Coord{x + 4, y}, API_Coord{x + 4, y + 3}, API_Coord{x, y + 3},
                               API_Coord{x, y}}) {
        Bim::BimPolySegment s;
        s.x = c.x;
        s.y = c.y;
        contour.Push(s);
    }
    return contour;
}

// Two fifths walls, one fifth each slabs, openings and objects; every opening and
// object has a few parameters.
ElementArrays Model(int n)
{
    ElementArrays model;
    // One parameter is prepared before the loop and added to each opening and object under its own
    // name, "A", so the key and the name inside the parameter agree.
    Bim::BimGdlParam width;
    width.SetName(GS::UniString("A"));
    width.SetTypeId(Bim::kGdlTypeLength);
    width.SetValueKind(Bim::kGdlKindReal);
    width.SetNumber(0.9);
    width.SetOrigin(Bim::GdlValueOrigin::Host);
    for (int i = 0; i < n; ++i) {
        // Elements stand on a grid of 100 per row, 5 apart. The row comes from an integer
        // division: element 123 lies at x = 115, y = 5.
        const double x = (i % 100) * 5.0;
        const double y = (i / 100) * 5.0;
        // The remainder fixes the mix: n = 10000 gives 4000 walls and 2000 each of slabs, openings
        // and objects.
        switch (i % 5) {
            case 0:
            case 1: {
                Bim::BimElementWall wall;
                wall.head.typeID = API_WallID;
                wall.bimId = GS::Guid::Generate();
                wall.placement.height = 3.0;
                wall.placement.thickness = 0.3;
                wall.placement.refLine[0] = API_Coord{x, y};
                wall.placement.refLine[1] = API_Coord{x + 4, y};
                model.walls.Push(std::move(wall));
                break;
            }
            case 2: {
                Bim::BimElementSlab slab;
                slab.head.typeID = API_SlabID;
                slab.bimId = GS::Guid::Generate();
                slab.placement.thickness = 0.25;
                slab.placement.polygonList.Push(Rectangle(x, y));
                model.slabs.Push(std::move(slab));
                break;
            }
            case 3: {
                Bim::BimElementOpening door;
                door.head.typeID = API_DoorID;
                door.bimId = GS::Guid::Generate();
                // The host wall's id is freshly generated rather than taken from a wall in this
                // model, so the door's reference does not lead to one of the walls above.
                door.placement.hostWall.bimId = GS::Guid::Generate();
                door.placement.objectInfo.libPartGuid = GS::Guid::Generate();
                door.placement.objectInfo.docuName = GS::UniString("Door");
                door.placement.objectInfo.params.Add(width.GetName(), width);
                model.openings.Push(std::move(door));
                break;
            }
            default: {
                Bim::BimElementObject object;
                object.head.typeID = API_ObjectID;
                object.bimId = GS::Guid::Generate();
                object.placement.location = API_Coord{x, y};
                object.placement.objectInfo.libPartGuid = GS::Guid::Generate();
                object.placement.objectInfo.docuName = GS::UniString("Chair");
                object.placement.objectInfo.params.Add(width.GetName(), width);
                model.objects.Push(std::move(object));
                break;
            }
        }
    }
    return model;
}

// Exports the model of range(0) elements with one story, as often as the state asks.
template <typename Export>
void TimeExport(benchmark::State& state, Export&& exportDocument)
{
    const int n = static_cast<int>(state.range(0));
    auto host = AttachedHost();
    // Built once, before the loop, and const: the iterations export the same elements, and making
    // them costs no measured time.
    const ElementArrays model = Model(n);
    const GS::Array<Bim::BimStory> stories{Bim::BimStory()};
    for (auto _ : state) {
        // The clock is not paused here, so clearing the log and creating and destroying the
        // handler count towards each export. Both variants pay this alike, which leaves their
        // comparison intact.
        ClearLog();
        AttributeHandler attributes;
        // The callable returns true for success, while the export functions return 0; the lambdas
        // below translate between the two.
        if (!exportDocument(attributes, stories, model)) state.SkipWithError("the export failed");
    }
    ClearLog();
    host.reset();
    state.SetItemsProcessed(state.iterations() * n);
}

// The document written straight to text, as GET-PROJECT writes it.
void BM_ExportDocument(benchmark::State& state)
{
    TimeExport(state, [](AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                         const ElementArrays& model) {
        std::string text;
        const bool ok = ExportProjectText(attributes, stories, model, text) == Status::OK;
        benchmark::DoNotOptimize(text.size());
        return ok;
    });
}

// The same document built as one value and then written by the library: what the
// text writer saves.
void BM_ExportDocumentAsValue(benchmark::State& state)
{
    TimeExport(state, [](AttributeHandler& attributes, const GS::Array<Bim::BimStory>& stories,
                         const ElementArrays& model) {
        Json::Value root;
        const bool ok = ExportProjectJson(attributes, stories, model, root) == Status::OK;
        benchmark::DoNotOptimize(WriteJson(root).size());
        return ok;
    });
}

void BM_ReadDocument(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto host = AttachedHost();
    std::string text;
    {
        AttributeHandler attributes;
        ExportProjectText(attributes, GS::Array<Bim::BimStory>{Bim::BimStory()}, Model(n), text);
        ClearLog();
    }
    for (auto _ : state) {
        Bim::BimProject project;
        if (project.FromJson(ParseJson(text)) != Status::OK) state.SkipWithError("the document was refused");
        benchmark::DoNotOptimize(project.elementsToCreate.walls.GetSize());
    }
    host.reset();
    state.SetItemsProcessed(state.iterations() * n);
}

// The sizes are a factor of ten apart, so with a flat cost per element the second time is about
// ten times the first. The first two benchmarks use the same sizes so they can be compared line by
// line.
BENCHMARK(BM_ExportDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDocumentAsValue)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
