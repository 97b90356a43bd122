/*
 * Sends import requests as JSON text through Request and compares the reply and status with what
 * the simulated host holds afterwards. SetUp fills the store with standard attributes, so requests
 * can name existing materials as bases, and the helpers splice raw JSON fragments into a composite
 * request. The tests follow one rule from several sides: a request is checked as a whole before
 * the first attribute is made, so a refused one leaves counts, fills and the change log alone. The
 * others cover reuse by name, derivation from the first base that is found, and host failures
 * injected with Calls().FailOn.
 */
#include "AttributeFixture.hpp"

#include "Sim/Properties.hpp"
#include "Sim/Undo.hpp"

namespace {

// Replies are compared as whole strings, so key order and spacing count. In these tests the OK
// reply goes with status 0, the attribute error with 12 and the json format error with 6.
const std::string kOK = R"({"status":"OK"})";
const std::string kAttributeError = R"({"status":"ERR","message":"attribute error"})";
const std::string kJsonError = R"({"status":"ERR","message":"json format error"})";

class ImportVerbsTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        // The store is filled after the base set-up. The tests look up "Concrete - Structural" and
        // "Insulation - Mineral Wool" by name and use them as bases, so renaming either among the
        // standard attributes breaks them.
        AttributeFixture::SetUp();
        Store().AddStandardAttributes();
    }
    // What the host was changed by, in order (attribute changes run outside undoable commands).
    static std::vector<std::string> Changes() { return Sim::GetUndo().OutsideChanges(); }
    static std::string Guid(const API_Guid& g) { return APIGuid2GSGuid(g).ToString(); }
    static API_Guid AddDefinition(const char16_t* name, API_VariantType type)
    {
        // The definition is made available to building materials, the attribute type on which the
        // import requests set property values.
        return Sim::GetProperties().AddDefinition(Sim::MakePropertyDefinition(GS::UniString(name), type),
                                                  {Sim::AttrType::BuildingMaterial()});
    }
    // The layers text goes into the request unquoted, so a caller can pass a number or an object
    // where an array belongs. The name is put between quotes without escaping and must not contain
    // a quote or backslash itself.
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
    // 99 is none of the expected statuses, so a status that was left unwritten fails the check.
    // Tests that expect an error start from 0 for the same reason.
    unsigned status = 99;
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay",
        "baseMaterials":["Concrete - Structural"],"baseParameters":{"density":1600}}})", &status), kOK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);
    // FindByName gives 0 for a name the store lacks, so "not 0" means found.
    EXPECT_NE(Store().BuildingMaterials().FindByName(GS::UniString("Clay")), 0);
    // Asked again: it exists, nothing is made.
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay"}})"), kOK);
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);

    // The name has to be new here: a material that exists, such as Clay by now, is answered OK
    // without being created, and the fault would not be met.
    Calls().FailOn("ACAPI_Attribute_Create", APIERR_MEMFULL);
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Slate"}})", &status),
              kAttributeError);
    EXPECT_EQ(status, 12u);
    // With the fault gone, the next answer depends on the number given as name alone.
    Calls().ClearFaults();
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":7}})", &status), kJsonError);
    EXPECT_EQ(status, 6u);
    // Still one more than at the start, which is Clay: neither the failed Slate nor the refused
    // request left a material behind.
    EXPECT_EQ(Store().BuildingMaterials().Count(), before + 1);
}

TEST_F(ImportVerbsTest, ImportCompositeDerivesMissingMaterialsFromTheirBases)
{
    // The first layer names a material that exists. Render does not, and its first base is unknown
    // too, so the search moves on to the mineral wool.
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
    // The request gives a density but no conductivity, and the conductivity is expected to be 0,
    // whereas the cut fill is taken over from the wool base.
    EXPECT_EQ(Store().BuildingMaterials().At(render)->record.buildingMaterial.thermalConductivity, 0.0);
    EXPECT_EQ(Idx(Store().BuildingMaterials().At(render)->record.buildingMaterial.cutFill),
              Idx(Store().BuildingMaterials().At(wool)->record.buildingMaterial.cutFill));
    const Int32 composite = Store().Composites().FindByName(GS::UniString("Wall 300"));
    ASSERT_NE(composite, 0);
    const Sim::SimAttribute& c = *Store().Composites().At(composite);
    ASSERT_EQ(c.skins.size(), 2u);
    EXPECT_EQ(Idx(c.skins[0].buildingMaterial), Store().BuildingMaterials().FindByName(GS::UniString("Concrete - Structural")));
    EXPECT_EQ(Idx(c.skins[1].buildingMaterial), render);
    // Layer thicknesses arrive in millimetres and are stored in metres: 15 becomes 0.015.
    EXPECT_DOUBLE_EQ(c.skins[1].fillThick, 0.015);
    // Skin 0 is the layer whose function is "Structure"; that role is what sets its flag bits.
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
    // The counts are taken once, before the loop, and compared after each request, so anything a
    // refused request made would show at once.
    const Int32 materials = Store().BuildingMaterials().Count();
    const Int32 composites = Store().Composites().Count();
    const Int32 fills = Store().Fills().Count();
    // The wrong shapes sit at different depths: the layers, a single layer, its material, its
    // thickness, a base name, a usage flag, and the missing composite name. In the row with two
    // layers the first is well formed, so making materials layer by layer would leave "New"
    // behind.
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
    // An empty layer array is well formed, so this request gets as far as creating the composite
    // and meets the fault: 12, not 6.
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
    // The last two rows put a number where the layer array belongs, one of them too large for 32
    // bits (5000000000) and one a negative fraction, so reading either must end in a format error
    // too.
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

// Every member that a request will use is checked before the first attribute is
// made: a refused request leaves the host as it was, standard patterns included.
TEST_F(ImportVerbsTest, ARefusedImportLeavesTheHostUnchanged)
{
    // The definitions are added before the change log is copied below, so they do not count as
    // changes made by a request.
    const std::string grade = Guid(AddDefinition(u"Grade", API_PropertyIntegerValueType));
    const std::string finish = Guid(AddDefinition(u"Finish", API_PropertyStringValueType));
    // This layer is valid and its base exists. Were layers carried out as they are read, "First"
    // would already be in the store when the second layer is refused.
    const std::string first = R"({"buildingMaterial":{"name":"First","baseMaterials":["Concrete - Structural"]},
                                  "function":"Structure","thickness":200})";
    // Besides wrong value types, the rows cover a density given as text, a parameter without a
    // guid, a missing thickness, a number as name and a number as usage flag. The last row sets
    // the integer property to 1.5e10, a number, but beyond the 32-bit limit of 2147483647.
    const std::string requests[] = {
        // A later layer's value of the wrong type for the definition it sets.
        Composite("[" + first + R"(,{"buildingMaterial":{"name":"Second","parameters":[{"guid":")" + grade +
                  R"(","value":"four"}]},"function":"Finish1","thickness":20}])"),
        // Checked against the definitions of a base that an earlier layer makes.
        Composite("[" + first + R"(,{"buildingMaterial":{"name":"Second","baseMaterials":["First"],
                  "parameters":{"x":{"guid":")" + finish + R"(","value":5}}},"function":"Finish1","thickness":20}])"),
        Composite("[" + first + R"(,{"buildingMaterial":{"name":"Second","baseParameters":{"density":"heavy"}},
                  "function":"Finish1","thickness":20}])"),
        Composite("[" + first + R"(,{"buildingMaterial":{"name":"Second","parameters":[{"value":1}]},
                  "function":"Finish1","thickness":20}])"),
        Composite("[" + first + R"(,{"buildingMaterial":{"name":"Second"},"function":"Finish1"}])"),
        Composite("[" + first + R"(,{"buildingMaterial":{"name":3},"function":"Finish1","thickness":20}])"),
        R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"Wall 300","availableTypes":{"forWall":1},
            "layers":[)" + first + "]}}",
        R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Clay","parameters":[{"guid":")" + grade +
            R"(","value":1.5e10}]}})",
    };
    const std::vector<std::string> before = Changes();
    const int fills = Store().Fills().Count();
    for (const std::string& request : requests) {
        unsigned status = 0;
        EXPECT_EQ(Request(request, &status), kJsonError) << request << "\n" << LogText();
        EXPECT_EQ(status, 6u) << request;
        EXPECT_EQ(Changes(), before) << request;
        EXPECT_EQ(Store().Fills().Count(), fills) << request;
        // Equal counts could also come from creating and then deleting, so the calls themselves
        // are counted. Zero holds for the whole test because the set-up fills the store without
        // going through these two calls.
        EXPECT_EQ(Calls().Count("ACAPI_Attribute_Create"), 0) << request;
        EXPECT_EQ(Calls().Count("ACAPI_Attribute_CreateExt"), 0) << request;
    }
    EXPECT_TRUE(Out().ReportContains("Error: parameters parameter in json object holds a value of the wrong type."));
}

// A material that exists, or that an earlier layer makes, is reused: the members
// that only its derivation would read are not looked at. So is a composite that
// exists, with its usage types and its layers' roles and thicknesses.
TEST_F(ImportVerbsTest, WhatIsReusedIsNotCheckedForWhatItNeverReads)
{
    const Int32 concrete = Store().BuildingMaterials().FindByName(GS::UniString("Concrete - Structural"));
    ASSERT_NE(concrete, 0);
    const Int32 materials = Store().BuildingMaterials().Count();
    unsigned status = 99;
    // Each of the three members has a wrong type: text for the array of bases, an array for the
    // base parameters, a number for the parameters. For a new material they would be refused; here
    // the name is found first.
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL","commandParameters":{"name":"Concrete - Structural",
        "baseMaterials":"Brick","baseParameters":[1],"parameters":5}})", &status), kOK) << Out().ReportText();
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Store().BuildingMaterials().Count(), materials);

    // Clay is derived by the second layer. The third names it again with unusable members, which
    // are not read because the material is already planned by then.
    const std::string layers = R"([
        {"buildingMaterial":{"name":"Concrete - Structural","baseMaterials":"Brick","parameters":5},
         "function":"Structure","thickness":200},
        {"buildingMaterial":{"name":"Clay","baseMaterials":["Concrete - Structural"]},"function":"Finish1","thickness":20},
        {"buildingMaterial":{"name":"Clay","baseMaterials":7,"baseParameters":"none"},"function":"Finish1","thickness":10}])";
    EXPECT_EQ(Request(Composite(layers), &status), kOK) << Out().ReportText();
    EXPECT_EQ(status, 0u);
    // One more for three layers: the concrete is reused and Clay is made once, so skins 1 and 2
    // share its index.
    EXPECT_EQ(Store().BuildingMaterials().Count(), materials + 1);
    const Int32 clay = Store().BuildingMaterials().FindByName(GS::UniString("Clay"));
    const Int32 wall = Store().Composites().FindByName(GS::UniString("Wall 300"));
    ASSERT_NE(wall, 0);
    const Sim::SimAttribute& c = *Store().Composites().At(wall);
    ASSERT_EQ(c.skins.size(), 3u);
    EXPECT_EQ(Idx(c.skins[0].buildingMaterial), concrete);
    EXPECT_EQ(Idx(c.skins[1].buildingMaterial), clay);
    EXPECT_EQ(Idx(c.skins[2].buildingMaterial), clay);

    const int composites = Store().Composites().Count();
    // Under a new name, a number for forWall or a layer without thickness gives a format error, as
    // the tests above show. Here the composite name is found first, and the layer still has to
    // name its material.
    EXPECT_EQ(Request(R"({"verb":"IMPORT-COMPOSITE","commandParameters":{"name":"Wall 300","availableTypes":{"forWall":1},
        "layers":[{"buildingMaterial":{"name":"Clay"}}]}})", &status), kOK) << Out().ReportText();
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Store().Composites().Count(), composites);
}

// A layer may derive from the material that an earlier layer of the request derives.
TEST_F(ImportVerbsTest, ALaterLayerDerivesFromAnEarlierLayersMaterial)
{
    const API_Guid grade = AddDefinition(u"Grade", API_PropertyIntegerValueType);
    // The order of the layers matters: "First" is not in the store when the request arrives, so
    // "Second" can find its base only because the layer before it derives one. "Missing" is passed
    // over.
    const std::string layers = R"([
        {"buildingMaterial":{"name":"First","baseMaterials":["Concrete - Structural"],
                             "parameters":[{"guid":")" + Guid(grade) + R"(","value":7}]},"function":"Structure","thickness":200},
        {"buildingMaterial":{"name":"Second","baseMaterials":["Missing","First"]},"function":"Finish1","thickness":20}])";
    ASSERT_EQ(Request(Composite(layers)), kOK) << Out().ReportText() << LogText();
    const API_AttrTypeID type = Sim::AttrType::BuildingMaterial();
    const Int32 second = Store().BuildingMaterials().FindByName(GS::UniString("Second"));
    ASSERT_NE(second, 0);
    // The request sets 7 on First and gives Second no parameters, so finding 7 on Second shows
    // that property values are copied from the base along with the material.
    const API_PropertyValue* copied = Sim::GetProperties().Value(type, second, grade);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->singleVariant.intValue, 7);
}

}  // namespace
