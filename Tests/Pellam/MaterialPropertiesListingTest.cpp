/*
 * Pins the exact report lines that a LIST-MATERIAL-PROPERTIES request writes for the building
 * materials of the simulated host. Each test fills the attribute and property stores, sends the
 * request through List(), and compares the whole result with a vector that Join glues together
 * from MaterialLines and literal definition blocks. Because complete vectors are compared, commas,
 * order and line breaks count as much as the values. Faults armed through Calls() act on the host
 * calls that the next request makes, so they are armed just before the List() they are meant for.
 */
#include "Api/APIErrors.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/Properties.hpp"
#include "Support/AddonFixture.hpp"

#include <vector>

namespace {

class MaterialPropertiesListingTest : public AddonFixture {
protected:
    // The report lines of the listing request (the dispatcher's arrival line left out).
    std::vector<std::string> List()
    {
        // Drops the report of an earlier request, so that one test can call List() several times
        // and see only the newest lines.
        Out().Clear();
        // The start value differs from the expected 0, so the check passes only if the request
        // really writes a status.
        unsigned status = 9;
        EXPECT_EQ(Request(R"({"verb":"LIST-MATERIAL-PROPERTIES"})", &status), "");
        EXPECT_EQ(status, 0u);
        std::vector<std::string> lines;
        // An alert fails the test but its text is still collected, so the later comparison shows
        // where it appeared. Only a line equal to the arrival text is left out; a line that merely
        // contains it would stay.
        for (const auto& line : Out().report) {
            EXPECT_FALSE(line.alert) << line.text;
            if (line.text != "A request to addon has arrived.") lines.push_back(line.text);
        }
        return lines;
    }

    // Adds a material and returns its index, which GuidOf takes. Only name and density vary
    // between tests.
    Int32 AddMaterial(const GS::UniString& name, double density = 2400)
    {
        // These numbers are repeated as text in MaterialLines, apart from the density, which is
        // passed there. A change here needs the same change there.
        Sim::AttributeStore::BuildingMaterialValues v;
        v.manufacturer = u"Maker \"M\"";
        // The quotes make each listed material exercise the escaping as well: the listing must put
        // a backslash before both of them.
        v.density = density;
        v.thermalConductivity = 1.75;
        v.heatCapacity = 880;
        v.embodiedEnergy = 0.5;
        v.embodiedCarbon = 0.1;
        return Sim::GetAttributes().AddBuildingMaterial(name, v);
    }

    // Reads the GUID from the store, since it is not known before the material is added. The index
    // must be one that AddMaterial returned, because the result of At is dereferenced unchecked.
    std::string GuidOf(Int32 index)
    {
        return APIGuid2GSGuid(Sim::GetAttributes().BuildingMaterials().At(index)->record.header.guid).ToString();
    }

    // Expected lines of one material up to and including the opening bracket of its definitions.
    // The caller adds the definition blocks and the closing "]" and "}" or "},", as only the
    // caller knows whether another material follows. The name must be passed in its printed form,
    // already cleaned and escaped. The density is text because the number format is part of the
    // check: 700.5 keeps its fraction, 2400 has no decimal point.
    std::vector<std::string> MaterialLines(const std::string& name, const std::string& guid,
                                           const std::string& density = "2400")
    {
        // The parameters are expected in alphabetical order of their names, with no comma after
        // the last one. The description is never set by AddMaterial and so is expected empty, not
        // absent.
        return {"{",
                "\"name\": \"" + name + "\",",
                "\"guid\": \"" + guid + "\",",
                "\"regularParams\": {",
                "\"density\": " + density + ",",
                "\"description\": \"\",",
                "\"embodiedCarbon\": 0.1,",
                "\"embodiedEnergy\": 0.5,",
                "\"heatCapacity\": 880,",
                "\"manufacturer\": \"Maker \\\"M\\\"\",",
                "\"thermalConductivity\": 1.75",
                "},",
                "\"attributeProperties\": ["};
    }
};

// Concatenates the parts in the order given. Nothing is put between them, so the commas must
// already be in the lines.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An empty store and a failing count give the same two lines. List() also demands status 0 and no
// alert, so the failed count has to pass unnoticed by the caller.
TEST_F(MaterialPropertiesListingTest, WithoutBuildingMaterials)
{
    EXPECT_EQ(List(), (std::vector<std::string>{"[", "]"}));
    Calls().FailOn("ACAPI_Attribute_GetNum", APIERR_GENERAL);
    EXPECT_EQ(List(), (std::vector<std::string>{"[", "]"}));
}

// The line feed after "Con" becomes one space, and the pair "\r\t" before the x also ends up as
// one space, not two. The quotes survive with a backslash each.
TEST_F(MaterialPropertiesListingTest, OneMaterialWithoutDefinitionsNameCleanedToOneLine)
{
    const Int32 index = AddMaterial(u"Con\ncrete \"C25\"\r\tx");
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Con crete \\\"C25\\\" x", GuidOf(index)), {"]", "}", "]"}}));
}

// Repeats the name cleaning with a definition present, so the name is also checked when the
// definition list is not empty.
TEST_F(MaterialPropertiesListingTest, NameWithLineFeedAndQuoteStaysOnOneLineWithDefinitions)
{
    const Int32 index = AddMaterial(u"Wall\n\"A\" c:\\x");
    const API_Guid definition = Sim::GetProperties().AddDefinition(
        Sim::MakePropertyDefinition(u"U", API_PropertyRealValueType), {Sim::AttrType::BuildingMaterial()});
    // Backslashes are left as they are; only the quotes get one.
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Wall \\\"A\\\" c:\\x", GuidOf(index)),
                            {"{", "\"definitionType\": \"API_PropertyCustomDefinitionType\",",
                             "\"groupGuid\": \"6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21\",",
                             "\"guid\": \"" + APIGuid2GSGuid(definition).ToString() + "\",", "\"name\": \"U\",",
                             "\"canValueBeEditable\": true,", "\"description\": \"\",",
                             "\"collectionType\": \"API_PropertySingleCollectionType\",",
                             "\"valueType\": \"API_PropertyRealValueType\",",
                             "\"measureType\": \"API_PropertyDefaultMeasureType\"", "}"},
                            {"]", "}", "]"}}));
}

// Covers two materials with two definitions each, which brings in every separator: between
// definitions, between materials, and none after the last of either.
TEST_F(MaterialPropertiesListingTest, MaterialsWithTheirDefinitions)
{
    const Int32 first = AddMaterial(u"Brick", 1800);
    const Int32 second = AddMaterial(u"Oak", 700.5);
    // The last argument turns up as "canValueBeEditable": false. The tab in the name and the line
    // feed in the description are both expected as one space, as in material names.
    API_PropertyDefinition text = Sim::MakePropertyDefinition(u"Fire\trating", API_PropertyStringValueType, false);
    text.description = u"EN \"13501\"\nclass";
    const API_Guid textGuid = Sim::GetProperties().AddDefinition(text, {Sim::AttrType::BuildingMaterial()});
    API_PropertyDefinition odd = Sim::MakePropertyDefinition(u"Odd", API_PropertyRealValueType);
    // These three casts give values for which the listing has no name, and each must be printed as
    // "unknown". The measure type stays a named one, which shows that every field is translated by
    // itself.
    odd.definitionType = static_cast<API_PropertyDefinitionType>(3);
    odd.collectionType = static_cast<API_PropertyCollectionType>(5);
    odd.valueType = static_cast<API_VariantType>(-1);
    odd.measureType = API_PropertyAngleMeasureType;
    const API_Guid oddGuid = Sim::GetProperties().AddDefinition(odd, {Sim::AttrType::BuildingMaterial()});
    // A definition of another attribute type is not listed.
    Sim::GetProperties().AddDefinition(Sim::MakePropertyDefinition(u"Surface only", API_PropertyStringValueType),
                                       {Sim::AttrType::Surface()});

    const std::string group = "6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21";
    // The blocks follow the order in which the definitions were added. Only the first ends in
    // "},", because a comma after the last one would break the list.
    const std::vector<std::string> definitions = {
        "{",
        "\"definitionType\": \"API_PropertyCustomDefinitionType\",",
        "\"groupGuid\": \"" + group + "\",",
        "\"guid\": \"" + APIGuid2GSGuid(textGuid).ToString() + "\",",
        "\"name\": \"Fire rating\",",
        "\"canValueBeEditable\": false,",
        "\"description\": \"EN \\\"13501\\\" class\",",
        "\"collectionType\": \"API_PropertySingleCollectionType\",",
        "\"valueType\": \"API_PropertyStringValueType\",",
        "\"measureType\": \"API_PropertyDefaultMeasureType\"",
        "},",
        "{",
        "\"definitionType\": \"unknown\",",
        "\"groupGuid\": \"" + group + "\",",
        "\"guid\": \"" + APIGuid2GSGuid(oddGuid).ToString() + "\",",
        "\"name\": \"Odd\",",
        "\"canValueBeEditable\": true,",
        "\"description\": \"\",",
        "\"collectionType\": \"unknown\",",
        "\"valueType\": \"unknown\",",
        "\"measureType\": \"API_PropertyAngleMeasureType\"",
        "}",
    };
    // Each material lists its own definitions once: the list is read afresh for every one.
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Brick", GuidOf(first), "1800"), definitions, {"]", "},"},
                            MaterialLines("Oak", GuidOf(second), "700.5"), definitions, {"]", "}", "]"}}));
}

// Brick's read succeeds and Oak's fails. Oak must then show an empty list; a list kept from the
// material before would make P appear under it too.
TEST_F(MaterialPropertiesListingTest, FailedDefinitionReadListsNoDefinitionOfTheMaterialBefore)
{
    const Int32 first = AddMaterial(u"Brick");
    const Int32 second = AddMaterial(u"Oak");
    const API_Guid definition = Sim::GetProperties().AddDefinition(
        Sim::MakePropertyDefinition(u"P", API_PropertyStringValueType), {Sim::AttrType::BuildingMaterial()});
    // The 2 picks the second call. Materials are read in the order they were added, so this is the
    // read for Oak.
    Calls().FailOn("ACAPI_Attribute_GetPropertyDefinitions", APIERR_GENERAL, 2);
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Brick", GuidOf(first)),
                            {"{", "\"definitionType\": \"API_PropertyCustomDefinitionType\",",
                             "\"groupGuid\": \"6E5A2C71-0C4B-4B8E-9B44-1F0D5E3A7C21\",",
                             "\"guid\": \"" + APIGuid2GSGuid(definition).ToString() + "\",", "\"name\": \"P\",",
                             "\"canValueBeEditable\": true,", "\"description\": \"\",",
                             "\"collectionType\": \"API_PropertySingleCollectionType\",",
                             "\"valueType\": \"API_PropertyStringValueType\",",
                             "\"measureType\": \"API_PropertyDefaultMeasureType\"", "}"},
                            {"]", "},"}, MaterialLines("Oak", GuidOf(second)), {"]", "}", "]"}}));
}

// Three stages run on the same materials, each building on the state the one before left behind:
// first a deleted material, then a failing material read, then failing definition reads.
TEST_F(MaterialPropertiesListingTest, OnlyReadableMaterialsAreListed)
{
    const Int32 first = AddMaterial(u"Brick");
    const Int32 second = AddMaterial(u"Oak");
    const Int32 third = AddMaterial(u"Steel");
    // The last material is the one deleted, because Oak then has to close with "}" although a
    // further index was tried after it.
    ASSERT_TRUE(Sim::GetAttributes().BuildingMaterials().Delete(third));
    // A deleted last material is passed over silently and leaves no comma behind.
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Brick", GuidOf(first)), {"]", "},"},
                            MaterialLines("Oak", GuidOf(second)), {"]", "}", "]"}}));

    // Another read error has its line and the material is left out.
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_MEMFULL, 2);
    // The error line stands before the opening bracket, so the materials are read before the list
    // is written. Brick now ends in "}" without a comma, as it has become the last one listed. The
    // status still has to be 0.
    EXPECT_EQ(List(), Join({{"Error: ACAPI_Attribute_Get of building material 2: APIERR_MEMFULL", "["},
                            MaterialLines("Brick", GuidOf(first)), {"]", "}", "]"}}));

    // A failing definition read lists the material without definitions.
    Sim::GetProperties().AddDefinition(Sim::MakePropertyDefinition(u"P", API_PropertyStringValueType),
                                       {Sim::AttrType::BuildingMaterial()});
    // Without a call number the fault hits the reads of both materials. Oak is back in the list,
    // so the earlier numbered fault was used up by its one call.
    Calls().FailOn("ACAPI_Attribute_GetPropertyDefinitions", APIERR_GENERAL);
    EXPECT_EQ(List(), Join({{"["}, MaterialLines("Brick", GuidOf(first)), {"]", "},"},
                            MaterialLines("Oak", GuidOf(second)), {"]", "}", "]"}}));
}

}  // namespace
