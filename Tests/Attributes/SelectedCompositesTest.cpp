// GET-SELECTED-COMPOSITES: the composites of the selected walls, slabs, roofs and
// shells with the attribute sections behind them.
#include "AttributeFixture.hpp"
#include "Support/ModelFixture.hpp"

namespace {

class SelectedCompositesTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        AttributeFixture::SetUp();
        Store().AddStandardAttributes();  // composite 1 of building materials 1 and 2
    }
    // Gives a reference into the stored element, so tests can alter it in place. The GUID must
    // belong to an existing element, because the result of Find is dereferenced unchecked.
    API_Element& Record(const API_Guid& guid) { return Elements().Find(guid)->record; }
    API_Guid CompositeWall(Int32 composite)
    {
        const API_Guid guid = ModelFixture::AddWall({0.0, 0.0}, {4.0, 0.0});
        // Both fields are needed: an element counts as composite when its structure type says so,
        // and the index then tells which one.
        Record(guid).wall.modelElemStructureType = API_CompositeStructure;
        Record(guid).wall.composite = ACAPI_MakeAttributeIndex(composite);
        return guid;
    }
    static std::string Text(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }
};

TEST_F(SelectedCompositesTest, NothingSelectedGivesTheEmptyDocumentWithoutFinalLineFeed)
{
    // Even with nothing selected the reply has its sections, as empty arrays, and the status is 0:
    // an empty selection is no error for this verb.
    unsigned status = 99;
    EXPECT_EQ(Request(R"({"verb":"GET-SELECTED-COMPOSITES"})", &status),
              R"({"BuildingMaterials":[],"Composites":[],"Elements":[],"Layers":[],"Patterns":[],"Surfaces":[],)"
              R"("plainIntelligentObject":{"lang":"en","platform":"archicad"}})");
    EXPECT_EQ(status, 0u);
}

TEST_F(SelectedCompositesTest, ListsTheCompositeStructuredElementsOfTheFourKinds)
{
    const API_Guid wall = CompositeWall(1);
    const API_Guid basicWall = ModelFixture::AddWall({0.0, 2.0}, {4.0, 2.0});
    const API_Guid unreadable = CompositeWall(1);
    const API_Guid slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 2.0, 2.0)});
    Record(slab).slab.modelElemStructureType = API_CompositeStructure;
    Record(slab).slab.composite = ACAPI_MakeAttributeIndex(1);
    API_Element shellRecord{};
    shellRecord.header.typeID = API_ShellID;
    shellRecord.header.layer = ACAPI_MakeAttributeIndex(1);
    // The structure type and composite of a shell are set through the roof member of the record,
    // although the header says shell.
    shellRecord.roof.modelElemStructureType = API_CompositeStructure;
    shellRecord.roof.composite = ACAPI_MakeAttributeIndex(1);
    const API_Guid shell = Elements().Create(shellRecord);
    const API_Guid window = ModelFixture::AddOpening(API_WindowID, wall, 1.0);
    const API_Guid object = ModelFixture::AddObject(API_ObjectID, {1.0, 1.0});
    // The selection mixes elements to be listed with ones to be left out: a window and an object
    // are of other kinds, and basicWall has no composite. The rest appear in selection order, so
    // the expected array is wall, slab, shell.
    Elements().Select({window, wall, basicWall, unreadable, object, slab, shell});
    // The fault is tied to this one element, so the reads of the others succeed.
    Calls().FailForElement("ACAPI_Element_Get", unreadable, APIERR_BADID);

    unsigned status = 99;
    const std::string response = Request(R"({"verb":"GET-SELECTED-COMPOSITES"})", &status);
    EXPECT_EQ(status, 0u);
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.back(), '\n');
    const Json::Value document = Parse(response);
    const Json::Value expected = Parse(R"([{"Type":"wall","UniqueId":")" + Text(wall) +
                                       R"(","CompositeIndex":1},{"Type":"slab","UniqueId":")" + Text(slab) +
                                       R"(","CompositeIndex":1},{"Type":"shell","UniqueId":")" + Text(shell) +
                                       R"(","CompositeIndex":1}])");
    // Compared as parsed values, so the order of keys inside an object does not matter here, but
    // the order of the elements does.
    EXPECT_EQ(document["Elements"], expected);
    // The one composite, and what it refers to down the sections.
    ASSERT_EQ(document["Composites"].size(), 1u);
    EXPECT_EQ(document["Composites"][0]["index"], 1);
    EXPECT_EQ(document["Composites"][0]["name"], "Wall - Concrete Insulated");
    EXPECT_EQ(document["BuildingMaterials"].size(), 2u);
    EXPECT_EQ(document["plainIntelligentObject"], Parse(R"({"lang":"en","platform":"archicad"})"));
    // The unreadable element was passed over with a line, and the walk went on.
    EXPECT_TRUE(LogContains("Warning: ACAPI_Element_Get: the selected element " + Text(unreadable) +
                            " cannot be read and is skipped #APIERR_BADID"));
}

TEST_F(SelectedCompositesTest, FailuresAreAnsweredNeverADocument)
{
    // A composite wall has to be selected, otherwise no attribute would be read and the two
    // attribute faults would not be met.
    Elements().Select({CompositeWall(1)});
    const struct {
        const char* call;
        std::string response;
        unsigned status;
    } cases[] = {
        {"ACAPI_Selection_Get", R"({"status":"ERR","message":"selection error"})", 11},
        {"ACAPI_Attribute_Get", R"({"status":"ERR","message":"attribute error"})", 12},
        {"ACAPI_Attribute_GetDefExt", R"({"status":"ERR","message":"attribute error"})", 12},
    };
    for (const auto& c : cases) {
        // Without clearing, the selection fault of the first row would still be set and would
        // answer the later rows with 11 instead of 12.
        Calls().ClearFaults();
        Calls().FailOn(c.call, APIERR_GENERAL);
        unsigned status = 0;
        EXPECT_EQ(Request(R"({"verb":"GET-SELECTED-COMPOSITES"})", &status), c.response) << c.call;
        EXPECT_EQ(status, c.status) << c.call;
    }
}

}  // namespace
