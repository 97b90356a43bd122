#include "AttributeFixture.hpp"

#include "Pellam/Base/Log.hpp"

#include <functional>

namespace {

// Adds nothing to the base class; it only gives these tests a suite name of their own.
class CreateOrReuseTest : public AttributeFixture {};

// One object per kind, with the reader's keys.
struct Kind {
    const char* what;
    std::function<Sim::AttributeTable&()> table;
    std::function<AddonResult(AttributeHandler&, const Json::Value&)> import;
    std::function<API_AttributeIndex(const AttributeHandler&, Int32)> resolve;
    const char* object;       // its name is "Same"; its sender id 5
    const char* existsLine;   // the command-log line when the host answers that the name is taken
};

const char kMaterial[] = R"({"index":5,"name":"Same","id":"","description":"","manufacturer":"","connectionPriority":0,
    "cutPatternID":1,"cutPatternPenColor":{"type":"TRANSPARENT"},"cutPatternBackgroundColor":{"type":"TRANSPARENT"},
    "cutPatternOrientation":"","surfaceIndex":0,"thermalConductivity":0,"density":0,"heatCapacity":0,
    "embodiedEnergy":0,"embodiedCarbon":0})";
const char kSurface[] = R"({"index":5,"name":"Same","ambientReflection":1,"diffuseReflection":1,"emissionAttenuation":1,
    "shine":1,"specularReflection":1,"transparency":1,"transparencyAttenuation":1,"surfacePatternID":1})";
const char kComposite[] = R"({"index":5,"name":"Same","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,
    "forShell":false},"components":[]})";

// The lambdas keep a reference to the store, so the returned list must not outlive it.
// ImportComposite has an extra argument for the change mode, and its lambda fixes that to false so
// that it fits the common signature.
std::vector<Kind> Kinds(Sim::AttributeStore& store)
{
    return {
        {"fill", [&]() -> Sim::AttributeTable& { return store.Fills(); }, &ImportPattern,
         [](const AttributeHandler& h, Int32 id) { return h.GetFillIndex(id); },
         R"({"id":5,"name":"Same","patternFillGrids":[]})", "Warning: Fill is exist: 'Same' #5 -> "},
        {"surface", [&]() -> Sim::AttributeTable& { return store.Surfaces(); }, &ImportSurface,
         [](const AttributeHandler& h, Int32 id) { return h.GetSurfaceIndex(id); }, kSurface,
         "Warning: Surface is exist: 'Same' #5 -> "},
        {"building material", [&]() -> Sim::AttributeTable& { return store.BuildingMaterials(); },
         &ImportBuildingMaterial, [](const AttributeHandler& h, Int32 id) { return h.GetBuildingMaterialIndex(id); },
         kMaterial, "Warning: Building Material is exist: 'Same' #5 -> "},
        {"composite", [&]() -> Sim::AttributeTable& { return store.Composites(); },
         [](AttributeHandler& h, const Json::Value& v) { return ImportComposite(h, v, false); },
         [](const AttributeHandler& h, Int32 id) { return h.GetCompositeIndex(id); }, kComposite,
         "Warning: Composite is exist: 'Same' #5 -> "},
        {"layer", [&]() -> Sim::AttributeTable& { return store.Layers(); }, &ImportLayer,
         [](const AttributeHandler& h, Int32 id) { return h.GetLayerIndex(id); },
         R"({"index":5,"name":"Same","priority":2})", "Warning: Layer is exist: 'Same' #5 -> "},
    };
}

TEST_F(CreateOrReuseTest, EachKindCreatesThenReusesByName)
{
    for (const Kind& k : Kinds(Store())) {
        AttributeHandler first, second;
        const Int32 before = k.table().Count();
        ASSERT_EQ(k.import(first, Parse(k.object)), Status::OK) << k.what << LogText();
        const Int32 made = Idx(k.resolve(first, 5));
        EXPECT_EQ(made, before + 1) << k.what;
        // The host answers that the name is taken (its search missed it): the existing attribute is mapped.
        ClearLog();
        Calls().FailOn("ACAPI_Attribute_Search", APIERR_BADNAME);
        ASSERT_EQ(k.import(second, Parse(k.object)), Status::OK) << k.what << LogText();
        Calls().ClearFaults();
        EXPECT_EQ(Idx(k.resolve(second, 5)), made) << k.what;
        EXPECT_TRUE(LogContains(std::string(k.existsLine) + std::to_string(made))) << k.what << "\n" << LogText();
        EXPECT_EQ(k.table().Count(), before + 1) << k.what;
    }
}

TEST_F(CreateOrReuseTest, DeletedSlotsAreNeverReused)
{
    for (const Kind& k : Kinds(Store())) {
        AttributeHandler first, second;
        ASSERT_EQ(k.import(first, Parse(k.object)), Status::OK) << k.what;
        const Int32 made = Idx(k.resolve(first, 5));
        k.table().Delete(made);
        ASSERT_EQ(k.import(second, Parse(k.object)), Status::OK) << k.what;
        EXPECT_EQ(Idx(k.resolve(second, 5)), made + 1) << k.what;
    }
}

TEST_F(CreateOrReuseTest, HostRefusalsAreAttributeErrors)
{
    for (const Kind& k : Kinds(Store())) {
        AttributeHandler h;
        const Int32 before = k.table().Count();
        Calls().FailOn(k.what == std::string("composite") ? "ACAPI_Attribute_CreateExt" : "ACAPI_Attribute_Create",
                       APIERR_MEMFULL);
        EXPECT_EQ(k.import(h, Parse(k.object)), Status::Attribute) << k.what;
        Calls().ClearFaults();
        EXPECT_EQ(k.table().Count(), before) << k.what;
        EXPECT_FALSE(h.compositeMap.ContainsKey(5) || h.fillMap.ContainsKey(5) || h.surfaceMap.ContainsKey(5) ||
                     h.buildingMaterialMap.ContainsKey(5) || h.layerMap.ContainsKey(5))
            << k.what;
    }
}

TEST_F(CreateOrReuseTest, LongNamesAreCutOnAWholeCharacter)
{
    // 200 two-byte characters: 400 bytes of UTF-8, cut to 127 characters (254 bytes).
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "\xC3\xA9";
    for (const Kind& k : Kinds(Store())) {
        AttributeHandler h;
        Json::Value object = Parse(k.object);
        object["name"] = longName;
        ASSERT_EQ(k.import(h, object), Status::OK) << k.what;
        const Sim::SimAttribute* made = k.table().At(Idx(k.resolve(h, 5)));
        ASSERT_NE(made, nullptr) << k.what;
        EXPECT_EQ(made->name.GetLength(), 127u) << k.what;
        EXPECT_EQ(made->name.ToCStr(GS::CC_UTF8), longName.substr(0, 254)) << k.what;
    }
    // The name table finds the material by the whole name that was asked for.
    AttributeHandler h;
    ASSERT_EQ(h.ReadBuildingMaterials(), Status::OK);
    EXPECT_NE(Idx(h.GetBuildingMaterialIndexByName(longName.c_str())), 0);
}

TEST_F(CreateOrReuseTest, LargeSectionsAreWalkedWithFullWidthPositions)
{
    // More objects than a 16-bit position can count: every one is read and mapped.
    Json::Value section(Json::arrayValue);
    const Int32 n = 65537;
    for (Int32 i = 0; i < n; ++i) {
        Json::Value layer(Json::objectValue);
        layer["index"] = i;
        layer["name"] = "Shared";
        layer["priority"] = 1;
        section.append(layer);
    }
    ASSERT_EQ(ImportLayers(handler, section), Status::OK);
    EXPECT_EQ(handler.layerMap.GetSize(), static_cast<UIndex>(n));
    EXPECT_EQ(handler.GetLayerIndex(n - 1), handler.GetLayerIndex(0));
    EXPECT_EQ(Store().Layers().Count(), 2);

    // A composite can hold at most 32767 skins; more are refused, not wrapped.
    Json::Value components(Json::arrayValue);
    Json::Value skin = Parse(R"({"type":"BuildingMaterial","materialIndex":1,"function":"Structure","thickness":1})");
    for (int i = 0; i < 32768; ++i) components.append(skin);
    Json::Value composite = Parse(kComposite);
    composite["components"] = components;
    EXPECT_EQ(ImportComposite(handler, composite, false), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: Composite / Components section holds more skins than a composite can."));
    EXPECT_EQ(Store().Composites().Count(), 0);
}

}  // namespace
