#include "AttributeFixture.hpp"

namespace {

const std::string kOK = R"({"status":"OK"})";
const std::string kAttributeError = R"({"status":"ERR","message":"attribute error"})";
const std::string kJsonError = R"({"status":"ERR","message":"json format error"})";

class ImportVerbsTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        AttributeFixture::SetUp();
        Store().AddStandardAttributes();
    }
    std::string Composite(const std::string& layers, const char* name = "Wall 300")
    {
        return std::string(R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":")") + name +
               R"(","availableTypes":{"forWall":true,"forSlab":true,"forRoof":false,"forShell":false},"layers":)" +
               layers + "}}";
    }
};

TEST_F(ImportVerbsTest, ImportBuildingMaterialAnswersByWhatExistsAfterwards)
{
    const Int32 before = Store().BuildingMaterials().Count();
    unsigned status = 99;
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay",
        "baseMaterials":["Concrete - Structural"],"baseParameters":{"density":1600}}})", &status), kOK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);
    EXPECT_NE(Store().BuildingMaterials().FindByName(GS::UniString("Clay")), 0);
    // Asked again: it exists, nothing is made.
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay"}})"), kOK);
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);

    Calls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Slate"}})", &status),
              kAttributeError);
    EXPECT_EQ(status, 12u);
    Calls().ClearFaults();
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":7}})", &status), kJsonError);
    EXPECT_EQ(status, 6u);
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);
}

TEST_F(ImportVerbsTest, ImportCompositeDerivesMissingMaterialsFromTheirBases)
{
    const std::string layers = R"([
        {"buildingMaterial":{"name":"Concrete - Structural"},"function":"Structure","thickness":200},
        {"buildingMaterial":{"name":"Render","baseMaterials":["Unknown","Insulation - Mineral Wool"],
                             "baseParameters":{"density":1400}},"function":"Finish1","thickness":15}])";
    unsigned status = 99;
    EXPECT_EQ(Request(Composite(layers), &status), kOK) << Out().ReportText() << LogText();
    EXPECT_EQ(status, 0u);
    const Int32 render = Store().BuildingMaterials().FindByName(GS::UniString("Render"));
    ASSERT_NE(render, 0);
    const Int32 wool = Store().BuildingMaterials().FindByName(GS::UniString("Insulation - Mineral Wool"));
    EXPECT_EQ(Store().BuildingMaterials().At(render)->record.buildingMaterial.thermalConductivity, 0.0);
    EXPECT_EQ(Idx(Store().BuildingMaterials().At(render)->record.buildingMaterial.cutFill),
              Idx(Store().BuildingMaterials().At(wool)->record.buildingMaterial.cutFill));
    const Int32 composite = Store().Composites().FindByName(GS::UniString("Wall 300"));
    ASSERT_NE(composite, 0);
    const Sim::SimAttribute& c = *Store().Composites().At(composite);
    ASSERT_EQ(c.skins.size(), 2u);
    EXPECT_EQ(Idx(c.skins[0].buildingMaterial), Store().BuildingMaterials().FindByName(GS::UniString("Concrete - Structural")));
    EXPECT_EQ(Idx(c.skins[1].buildingMaterial), render);
    EXPECT_DOUBLE_EQ(c.skins[1].fillThick, 0.015);
    EXPECT_EQ(c.skins[0].flagBits, 2);
    // Only skins: every separator is the default line, with the pen nearest to black.
    const Int32 defaultLine = Store().Linetypes().FindByName(GS::UniString("TVN default line"));
    ASSERT_NE(defaultLine, 0);
    for (const auto& line : c.lines) {
        EXPECT_EQ(Idx(line.ltypeInde), defaultLine);
        EXPECT_EQ(line.linePen, 1);
    }
    // The standard grid patterns are there.
    EXPECT_NE(Store().Fills().FindByName(GS::UniString("tv-diagonal-large")), 0);

    // Asked again: the composite exists, nothing more is made.
    const Int32 composites = Store().Composites().Count();
    EXPECT_EQ(Request(Composite(layers)), kOK);
    EXPECT_EQ(Store().Composites().Count(), composites);
}

TEST_F(ImportVerbsTest, ImportCompositeReportsFailures)
{
    const Int32 materials = Store().BuildingMaterials().Count();
    const Int32 composites = Store().Composites().Count();
    const Int32 fills = Store().Fills().Count();
    const std::string malformed[] = {
        Composite(R"({"a":1})"),
        Composite(R"([5])"),
        Composite(R"([{"buildingMaterial":"Clay","function":"Structure","thickness":1}])"),
        Composite(R"([{"buildingMaterial":{"name":"New"},"function":"Structure","thickness":"thick"}])"),
        Composite(R"([{"buildingMaterial":{"name":"New"},"function":"Structure","thickness":1},
                      {"buildingMaterial":{"name":"Other","baseMaterials":[3]},"function":"Structure","thickness":1}])"),
        R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"X","availableTypes":{"forWall":1},"layers":[]}})",
        R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"availableTypes":{"forWall":true,"forSlab":true,"forRoof":true,"forShell":true},"layers":[]}})",
    };
    for (const std::string& request : malformed) {
        unsigned status = 0;
        EXPECT_EQ(Request(request, &status), kJsonError) << request;
        EXPECT_EQ(status, 6u);
        EXPECT_EQ(Store().BuildingMaterials().Count(), materials) << request;
        EXPECT_EQ(Store().Composites().Count(), composites) << request;
        EXPECT_EQ(Store().Fills().Count(), fills) << request;
    }
    // The host refuses the composite.
    Calls().FailOn("ACAPI_Attribute_CreateExt", APIERR_MEMFULL);
    unsigned status = 0;
    EXPECT_EQ(Request(Composite("[]", "Refused"), &status), kAttributeError);
    EXPECT_EQ(status, 12u);
    EXPECT_EQ(Store().Composites().FindByName(GS::UniString("Refused")), 0);
}

// A request whose commandParameters is absent or not an object is malformed: 6, and nothing is made.
TEST_F(ImportVerbsTest, CommandParametersThatAreNoObjectAreMalformed)
{
    const Int32 materials = Store().BuildingMaterials().Count();
    const Int32 composites = Store().Composites().Count();
    const Int32 fills = Store().Fills().Count();
    const std::string requests[] = {
        R"({"verb":"IMPORT-COMPOSITE"})",
        R"({"verb":"IMPORT-COMPOSITE","commandParameters":[1]})",
        R"({"verb":"IMPORT-COMPOSITE","commandParameters":"Wall"})",
        R"({"verb":"IMPORT-BUILDING-MATERIAL"})",
        R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":["Clay"]})",
        R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":null})",
        Composite("5000000000"),
        Composite("-1.5"),
    };
    for (const std::string& request : requests) {
        unsigned status = 0;
        EXPECT_EQ(Request(request, &status), kJsonError) << request;
        EXPECT_EQ(status, 6u) << request;
        EXPECT_EQ(Store().BuildingMaterials().Count(), materials) << request;
        EXPECT_EQ(Store().Composites().Count(), composites) << request;
        EXPECT_EQ(Store().Fills().Count(), fills) << request;
    }
    EXPECT_TRUE(Out().ReportContains(
        "Error: commandParameters parameter in json object is malformed, it should be an object."));
}

}  // namespace
