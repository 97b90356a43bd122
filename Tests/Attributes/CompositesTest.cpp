#include "AttributeFixture.hpp"

namespace {

class CompositesTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        AttributeFixture::SetUp();
        Store().AddPen(0.0, 0.0, 0.0);
        Store().AddPen(1.0, 0.0, 0.0);
        ASSERT_EQ(handler.ReadPenColors(), Status::OK);
        concrete = Store().AddBuildingMaterial(u"Concrete", {});
        handler.buildingMaterialMap.Add(50, ACAPI_MakeAttributeIndex(concrete));
    }
    static Json::Value Skin(int material, const char* function, double thickness)
    {
        Json::Value s(Json::objectValue);
        s["type"] = "BuildingMaterial";
        s["materialIndex"] = material;
        s["function"] = function;
        s["thickness"] = thickness;
        return s;
    }
    static Json::Value Separator(const char* lineType)
    {
        Json::Value s(Json::objectValue);
        s["type"] = "Separator";
        s["data"]["lineType"] = Parse(lineType);
        s["data"]["color"] = Parse(R"({"red":250,"green":0,"blue":0})");
        return s;
    }
    static Json::Value Composite(const char* name, const Json::Value& components, int index = 1)
    {
        Json::Value c(Json::objectValue);
        c["index"] = index;
        c["name"] = name;
        c["availableTypes"] = Parse(R"({"forWall":true,"forSlab":false,"forCeiling":true,"forRoof":false,"forShell":true})");
        c["components"] = components;
        return c;
    }
    const Sim::SimAttribute& Mapped(Int32 id) { return *Store().Composites().At(Idx(handler.GetCompositeIndex(id))); }

    Int32 concrete = 0;
};

TEST_F(CompositesTest, SeparatorsByOrderOfComponents)
{
    struct Case {
        const char* what;
        std::vector<Json::Value> components;
        size_t skins;
        std::vector<bool> defaultLines;  // per line: the default separator
    };
    const char* solid = R"({"name":"Thin","type":"SOLID"})";
    const Case cases[] = {
        {"no components", {}, 0, {true}},
        {"two skins", {Skin(50, "Structure", 200), Skin(50, "Finish1", 20)}, 2, {true, true, true}},
        {"separator, skin, separator", {Separator(solid), Skin(50, "Structure", 200), Separator(solid)}, 1, {false, false}},
    };
    int id = 0;
    for (const Case& c : cases) {
        Json::Value components(Json::arrayValue);
        for (const auto& v : c.components) components.append(v);
        ++id;
        ASSERT_EQ(ImportComposite(handler, Composite(("C" + std::to_string(id)).c_str(), components, id), false),
                  Status::OK)
            << c.what << Out().ReportText();
        const Sim::SimAttribute& made = Mapped(id);
        ASSERT_EQ(made.skins.size(), c.skins) << c.what;
        ASSERT_EQ(made.lines.size(), c.defaultLines.size()) << c.what;
        for (size_t i = 0; i < made.lines.size(); ++i) {
            const Sim::SimAttribute* line = Store().Linetypes().At(Idx(made.lines[i].ltypeInde));
            ASSERT_NE(line, nullptr) << c.what;
            EXPECT_EQ(line->name == GS::UniString("TVN default line"), c.defaultLines[i]) << c.what << i;
            EXPECT_EQ(made.lines[i].linePen, c.defaultLines[i] ? 1 : 2) << c.what << i;
        }
    }
    EXPECT_EQ(Store().Linetypes().Count(), 2);  // the default line and "Thin", each made once
}

TEST_F(CompositesTest, SkinsTakeTheirMaterialsRolesAndThickness)
{
    const Int32 hostOnly = Store().AddBuildingMaterial(u"Host only", {});
    handler.buildingMaterialNames.Add(ACAPI_MakeAttributeIndex(hostOnly), GS::UniString("Host only"));
    Json::Value components(Json::arrayValue);
    components.append(Skin(50, "Finish2", 10));
    components.append(Skin(hostOnly, "Substrate", 5));
    components.append(Skin(77, "Membrane", 3));
    components.append(Skin(50, "Structure", 250));
    ASSERT_EQ(ImportComposite(handler, Composite("Wall", components), false), Status::OK);
    const Sim::SimAttribute& c = Mapped(1);
    ASSERT_EQ(c.skins.size(), 4u);
    EXPECT_EQ(Idx(c.skins[0].buildingMaterial), concrete);  // through the sender-id map
    EXPECT_EQ(Idx(c.skins[1].buildingMaterial), hostOnly);  // a host index the name table knows
    EXPECT_EQ(Idx(c.skins[2].buildingMaterial), -1);        // unknown: none, with a warning
    EXPECT_TRUE(LogContains("Warning: Composite / Component building material is unknown: #77"));
    EXPECT_EQ(c.skins[0].flagBits, 0x20);
    EXPECT_EQ(c.skins[1].flagBits, 0x20);
    EXPECT_EQ(c.skins[2].flagBits, 0);
    EXPECT_EQ(c.skins[3].flagBits, 2);
    EXPECT_EQ(c.skins[3].framePen, 1);
    EXPECT_DOUBLE_EQ(c.skins[3].fillThick, 0.25);
    EXPECT_DOUBLE_EQ(c.record.compWall.totalThick, 0.268);
    EXPECT_EQ(c.record.header.flags, APICWall_ForWall | APICWall_ForSlab | APICWall_ForShell);
}

TEST_F(CompositesTest, DashedSeparatorsGetTheirGaps)
{
    Json::Value components(Json::arrayValue);
    components.append(Separator(R"({"name":"Dash","type":"DASHED","period":5,
                                    "dashes":[{"begin":0,"length":2},{"begin":3,"length":1}]})"));
    components.append(Skin(50, "Structure", 100));
    ASSERT_EQ(ImportComposite(handler, Composite("Dashed", components), false), Status::OK);
    const Sim::SimAttribute& line = *Store().Linetypes().At(Idx(Mapped(1).lines[0].ltypeInde));
    ASSERT_EQ(line.dashes.size(), 2u);
    EXPECT_EQ(line.dashes[0].dash, 2.0);
    EXPECT_EQ(line.dashes[0].gap, 1.0);
    EXPECT_EQ(line.dashes[1].dash, 1.0);
    EXPECT_EQ(line.dashes[1].gap, 1.0);

    // Written back: begins 0 and 3.
    handler.AddCompositeIndex(handler.GetCompositeIndex(1));
    Json::Value composites(Json::arrayValue);
    ASSERT_EQ(GetCompositesJSON(handler, composites), Status::OK);
    const Json::Value& dashes = composites[0]["components"][0]["data"]["lineType"]["dashes"];
    EXPECT_EQ(dashes, Parse(R"([{"begin":0.0,"length":2.0},{"begin":3.0,"length":1.0}])"));
}

TEST_F(CompositesTest, ExistingSeparatorLineTypesAreReusedUnchanged)
{
    const Int32 existing = Store().AddDashedLinetype(u"Thin", 4.0, {{1.0, 3.0}});
    Json::Value components(Json::arrayValue);
    components.append(Separator(R"({"name":"Thin","type":"SOLID"})"));
    components.append(Skin(50, "Structure", 100));
    ASSERT_EQ(ImportComposite(handler, Composite("Reuse", components), false), Status::OK);
    EXPECT_EQ(Idx(Mapped(1).lines[0].ltypeInde), existing);
    EXPECT_EQ(Store().Linetypes().At(existing)->record.linetype.type, APILine_DashedLine);
    EXPECT_TRUE(LogContains("Warning: Line is exist: 'Thin' #" + std::to_string(existing)));
}

TEST_F(CompositesTest, MalformedCompositesAreRefused)
{
    struct Case {
        const char* what;
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {"not an object", "[]", "Error: Composite is not a json object."},
        {"types not an object", R"({"index":1,"name":"X","availableTypes":1,"components":[]})",
         "Error: Available types of composite is not a json object."},
        {"forCeiling not a boolean beside a false forSlab",
         R"({"index":1,"name":"X","availableTypes":{"forWall":true,"forSlab":false,"forCeiling":"yes","forRoof":false,"forShell":false},"components":[]})",
         "Error: Composite type ForCeiling is not a json boolean value."},
        {"components not an array",
         R"({"index":1,"name":"X","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"components":{}})",
         "Error: Composite / Components section is not an array."},
        {"unknown component type",
         R"({"index":1,"name":"X","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"components":[{"type":"Skin"}]})",
         "Error: Composite / Component Type is invalid."},
        {"two separators in a row",
         R"({"index":1,"name":"X","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},
             "components":[{"type":"Separator","data":{"lineType":{"name":"L","type":"SOLID"},"color":{"type":"TRANSPARENT"}}},
                           {"type":"Separator","data":{"lineType":{"name":"L","type":"SOLID"},"color":{"type":"TRANSPARENT"}}},
                           {"type":"BuildingMaterial","materialIndex":50,"function":"Structure","thickness":10}]})",
         "Error: Composite / Components order of Separators and Building Materials is invalid."},
        {"dashes not an array",
         R"({"index":1,"name":"X","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},
             "components":[{"type":"Separator","data":{"lineType":{"name":"D","type":"DASHED","period":1},"color":{"type":"TRANSPARENT"}}}]})",
         "Error: Composite / Components Separator Line Dashes is not an array."},
    };
    for (const Case& c : cases) {
        Out().Clear();
        EXPECT_EQ(ImportComposite(handler, Parse(c.json), false), Status::JsonFormat) << c.what;
        EXPECT_TRUE(Out().ReportContains(c.line)) << c.what << "\n" << Out().ReportText();
        EXPECT_EQ(Store().Composites().Count(), 0) << c.what;
    }
    EXPECT_EQ(ImportComposites(handler, Json::Value(), false), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: Composites section is not an array."));
}

// The slab bit comes from "forSlab", or from "forCeiling" when "forSlab" is false;
// the writer gives no "forCeiling", which then reads as false. Bits outside the
// four usage bits stay as they were.
TEST_F(CompositesTest, UsageBitsFromAvailableTypes)
{
    struct Case {
        const char* types;
        UInt32 flags;
    };
    const Case cases[] = {
        {R"({"forWall":true,"forSlab":false,"forRoof":false,"forShell":true})", 0x0100 | APICWall_ForWall | APICWall_ForShell},
        {R"({"forWall":false,"forSlab":false,"forCeiling":true,"forRoof":true,"forShell":false})",
         0x0100 | APICWall_ForSlab | APICWall_ForRoof},
        {R"({"forWall":false,"forSlab":false,"forCeiling":false,"forRoof":false,"forShell":false})", 0x0100},
        {R"({"forWall":false,"forSlab":true,"forCeiling":"not read","forRoof":false,"forShell":false})",
         0x0100 | APICWall_ForSlab},
    };
    for (const Case& c : cases) {
        API_Attribute record{};
        record.header.flags = 0x0100 | APICWall_ForSlab;
        EXPECT_EQ(ReadCompositeAvailableTypes(Parse(c.types), record), Status::OK) << c.types << Out().ReportText();
        EXPECT_EQ(record.header.flags, c.flags) << c.types;
    }
}

TEST_F(CompositesTest, ChangeModeKeepsTheIndexAndOtherHeaderBits)
{
    const Int32 existing = Store().AddComposite(u"Old", 0x0100 | APICWall_ForRoof, {}, {});
    Json::Value components(Json::arrayValue);
    components.append(Skin(50, "Structure", 100));
    Json::Value c = Composite("Renamed", components, 8);
    c["oldName"] = "Old";
    ASSERT_EQ(ImportComposite(handler, c, true), Status::OK) << LogText();
    EXPECT_EQ(Idx(handler.GetCompositeIndex(8)), existing);
    const Sim::SimAttribute& changed = *Store().Composites().At(existing);
    EXPECT_EQ(changed.name, GS::UniString("Renamed"));
    EXPECT_EQ(changed.record.header.flags, 0x0100u | APICWall_ForWall | APICWall_ForSlab | APICWall_ForShell);
    EXPECT_EQ(changed.skins.size(), 1u);
    EXPECT_TRUE(LogContains("Info: Composite modify success: 'Renamed' #8 -> " + std::to_string(existing)));

    c["oldName"] = "Missing";
    EXPECT_EQ(ImportComposite(handler, c, true), Status::Attribute);
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Get: APIERR_BADNAME"));
}

TEST_F(CompositesTest, WrittenWithFunctionsShellTypesAndSeparators)
{
    const Int32 line = Store().AddSolidLinetype(u"Solid");
    const std::vector<API_CWallComponent> skins = {
        {ACAPI_MakeAttributeIndex(concrete), 1, 0x20, 0.01}, {ACAPI_MakeAttributeIndex(concrete), 1, 0, 0.005},
        {ACAPI_MakeAttributeIndex(concrete), 1, 2, 0.2},     {ACAPI_MakeAttributeIndex(-1), 1, 0, 0.1}};
    const Int32 index = Store().AddComposite(u"Mixed", APICWall_ForWall,
                                             skins, std::vector<API_CWallLineComponent>(5, {ACAPI_MakeAttributeIndex(line), 2, 0, {0, 0}}));
    handler.AddCompositeIndex(ACAPI_MakeAttributeIndex(index));
    Json::Value composites(Json::arrayValue);
    ASSERT_EQ(GetCompositesJSON(handler, composites), Status::OK);
    const Json::Value& comps = composites[0]["components"];
    ASSERT_EQ(comps.size(), 9u);
    const char* functions[] = {"Finish1", "Membrane", "Structure", "Insulation"};
    const char* shells[] = {"Exterior", "Exterior", "Core", "Interior"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(comps[2 * i]["type"].asString(), "Separator");
        EXPECT_EQ(comps[2 * i]["data"]["color"]["red"].asInt(), 255);
        EXPECT_EQ(comps[2 * i + 1]["function"].asString(), functions[i]);
        EXPECT_EQ(comps[2 * i + 1]["shellLayerType"].asString(), shells[i]);
    }
    EXPECT_DOUBLE_EQ(comps[5]["thickness"].asDouble(), 200.0);
    EXPECT_EQ(comps[7]["materialIndex"].asInt(), -1);
    EXPECT_EQ(composites[0]["availableTypes"], Parse(R"({"forWall":true,"forSlab":false,"forRoof":false,"forShell":false})"));
    EXPECT_EQ(handler.usedBuildingMaterials.GetSize(), 1u);  // the skin without a material records nothing
}

TEST_F(CompositesTest, LoadCompositeCreatesOnlyNewNames)
{
    ASSERT_EQ(handler.ReadComposites(), Status::OK);
    Json::Value components(Json::arrayValue);
    EXPECT_TRUE(LoadComposite(handler, Composite("Fresh", components)));
    EXPECT_FALSE(LoadComposite(handler, Composite("Fresh", components)));
    EXPECT_EQ(Store().Composites().Count(), 1);
}

}  // namespace
