// Imports generated attribute sections of N building materials and N composites
// into a fresh simulated host, and derives building materials whose base carries N
// property definitions with N "parameters" entries: the cost per attribute (per
// definition) should stay flat as N grows.
#include "Api/FunctionTable.hpp"
#include "Attributes/AttributeHandler.hpp"
#include "Pellam/Base/Log.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Properties.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
// C linkage carries no parameter types, so these two declarations must be kept in step with the
// add-on by hand; a changed signature would still link.
void GetExportedFuncAddrs(API_AddonExports* exports);
GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table, GSResModule module);
}

namespace {

Json::Value Color(int red, int green, int blue)
{
    Json::Value c(Json::objectValue);
    c["red"] = red;
    c["green"] = green;
    c["blue"] = blue;
    return c;
}

// Indices run from 1 to n without gaps and the names differ by number, so a composite can refer to
// any material by an index in that range.
Json::Value BuildingMaterials(int n)
{
    Json::Value section(Json::arrayValue);
    for (int i = 1; i <= n; ++i) {
        Json::Value m(Json::objectValue);
        m["index"] = i;
        m["name"] = "Material " + std::to_string(i);
        m["id"] = "M-" + std::to_string(i);
        m["manufacturer"] = "Maker";
        m["description"] = "Generated";
        // The remainder keeps the priority within 0 to 99 however large n is: material 250 gets
        // 50.
        m["connectionPriority"] = i % 100;
        m["cutPatternID"] = -1;
        // The red channel wraps at 256 to stay a valid byte: material 255 gets 255, material 256
        // gets 0.
        m["cutPatternPenColor"] = Color(i % 256, 0, 0);
        m["cutPatternBackgroundColor"] = Color(255, 255, 255);
        m["cutPatternOrientation"] = "PROJECTORIGIN";
        m["surfaceIndex"] = 0;
        m["thermalConductivity"] = 1.0;
        m["density"] = 1000.0 + i;
        m["heatCapacity"] = 900.0;
        m["embodiedEnergy"] = 1.0;
        m["embodiedCarbon"] = 0.5;
        section.append(m);
    }
    return section;
}

Json::Value Skin(int material, const char* function, double thickness)
{
    Json::Value s(Json::objectValue);
    s["type"] = "BuildingMaterial";
    s["materialIndex"] = material;
    s["function"] = function;
    s["thickness"] = thickness;
    return s;
}

Json::Value Composites(int n)
{
    Json::Value section(Json::arrayValue);
    for (int i = 1; i <= n; ++i) {
        Json::Value c(Json::objectValue);
        c["index"] = i;
        c["name"] = "Composite " + std::to_string(i);
        // Indexing a missing key creates it, so the nested object comes into being with its first
        // flag.
        c["availableTypes"]["forWall"] = true;
        c["availableTypes"]["forSlab"] = true;
        c["availableTypes"]["forRoof"] = false;
        c["availableTypes"]["forShell"] = false;
        Json::Value components(Json::arrayValue);
        components.append(Skin(i, "Structure", 200));
        Json::Value separator(Json::objectValue);
        separator["type"] = "Separator";
        separator["data"]["lineType"]["name"] = "Line " + std::to_string(i % 50);
        separator["data"]["lineType"]["type"] = "SOLID";
        separator["data"]["color"] = Color(0, 0, 0);
        components.append(separator);
        // The second skin counts down while the first counts up, so the references are spread over
        // the whole section. With n = 1000, composite 1 uses materials 1 and 1000, composite 2
        // uses 2 and 999; both stay within 1 to n.
        components.append(Skin(n + 1 - i, "Finish1", 20));
        c["components"] = components;
        section.append(c);
    }
    return section;
}

void BM_ImportAttributeSections(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Json::Value materials = BuildingMaterials(n);
    const Json::Value composites = Composites(n);
    const Json::Value empty(Json::arrayValue);
    std::unique_ptr<Sim::Host> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host = std::make_unique<Sim::Host>(API_HostVersion);
        if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
            throw std::runtime_error("the add-on did not attach");
        Sim::GetAttributes().AddStandardPens();
        ClearLog();
        state.ResumeTiming();

        AttributeHandler handler;
        if (handler.ImportAttributes(composites, materials, empty, empty, empty, false) != Status::OK)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(handler.compositeMap.GetSize());
    }
    host.reset();
    ClearLog();
    state.SetItemsProcessed(state.iterations() * 2 * n);
}

BENCHMARK(BM_ImportAttributeSections)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One derivation per iteration, from a base with N editable property definitions
// and a "parameters" array of N entries, one per definition in reverse order.
void BM_DeriveBuildingMaterial(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto host = std::make_unique<Sim::Host>(API_HostVersion);
    if (!Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_bench.apx"))
        throw std::runtime_error("the add-on did not attach");
    Sim::GetAttributes().AddStandardAttributes();
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    Json::Value parameters(Json::arrayValue);
    std::vector<Json::Value> entries;
    for (int i = 0; i < n; ++i) {
        const API_Guid guid = Sim::GetProperties().AddDefinition(
            Sim::MakePropertyDefinition(GS::UniString("Value " + std::to_string(i)), API_PropertyRealValueType),
            {type});
        Json::Value entry(Json::objectValue);
        entry["guid"] = APIGuid2GSGuid(guid).ToString();
        entry["value"] = i * 0.5;
        entries.push_back(entry);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) parameters.append(*it);
    Json::Value bases(Json::arrayValue);
    bases.append("Concrete - Structural");
    const Json::Value baseParameters(Json::objectValue);
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AttributeHandler handler;
        handler.ReadBuildingMaterials();
        const Json::Value name("Derived " + std::to_string(++made));
        ClearLog();
        state.ResumeTiming();
        if (handler.ImportBuildingMaterialFromBase(name, bases, baseParameters, parameters) != Status::OK)
            state.SkipWithError("the derivation failed");
    }
    host.reset();
    ClearLog();
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_DeriveBuildingMaterial)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
