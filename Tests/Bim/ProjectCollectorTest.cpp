// The model collector's passes: order, what is left out and why, the used
// attributes, the linking of openings and walls, the selection entries, and
// how read failures end (or do not end) a collection.
#include "Bim/ProjectCollector.hpp"
#include "GS/MemoryHandle.hpp"
#include "Pellam/Base/Log.hpp"
#include "Sim/LayerState.hpp"
#include "Sim/LibraryParts.hpp"
#include "Sim/ParamLists.hpp"
#include "Support/ExportFixture.hpp"

#include <set>

namespace {

class ProjectCollectorTest : public ExportFixture {
public:  // the case tables' functions reach the host through the fixture
    API_Element& Stored(const API_Guid& guid) { return Elements().Find(guid)->record; }
    Sim::Calls& HostCalls() { return Calls(); }
    Sim::ElementStore& HostElements() { return Elements(); }

    // Turns the hash set into an ordered set of plain numbers, so that comparisons do not depend
    // on hash order.
    static std::set<Int32> Values(const GS::HashSet<API_AttributeIndex>& set)
    {
        std::set<Int32> out;
        set.ForEach([&out](const API_AttributeIndex& i) { out.insert(ACAPI_AttributeIndexValue(i)); });
        return out;
    }
    // Joins the arrays in a fixed order: walls, slabs, roofs, openings, objects. Expected lists
    // must follow this order between kinds; within one array the collector's own order shows.
    static std::vector<API_Guid> Guids(const ElementArrays& e)
    {
        std::vector<API_Guid> out;
        for (const auto& r : e.walls) out.push_back(r.GetApiGuid());
        for (const auto& r : e.slabs) out.push_back(r.GetApiGuid());
        for (const auto& r : e.roofs) out.push_back(r.GetApiGuid());
        for (const auto& r : e.openings) out.push_back(r.GetApiGuid());
        for (const auto& r : e.objects) out.push_back(r.GetApiGuid());
        return out;
    }
};

TEST_F(ProjectCollectorTest, KindOrderAndElementsLeftOutByKind)
{
    const ModelFixture::SmallModel m = BuildLibraryModel();
    const API_Guid curved = ModelFixture::AddWall({0.0, 5.0}, {4.0, 5.0});
    // A non-zero angle makes the wall curved, and the collector leaves such a wall out with a log
    // line.
    Stored(curved).wall.angle = 0.8;
    const API_Guid polyRoof = ModelFixture::AddRoof({ModelFixture::Rectangle(0.0, 0.0, 2.0, 2.0)}, 0.3);
    Stored(polyRoof).roof.roofClass = API_PolyRoofID;
    const API_Guid stair = ModelFixture::AddObject(API_ObjectID, {5.0, 5.0}, 0, stairPart);

    ProjectCollector collector;
    ASSERT_EQ(collector.CollectElements(), NoError) << LogText();
    // Windows before doors, objects before lamps, whatever their creation order.
    EXPECT_EQ(Guids(collector.GetElementArrays()),
              (std::vector<API_Guid>{m.wall, m.slab, m.roof, m.window, m.door, m.object, m.lamp}));
    const std::string curvedText = APIGuid2GSGuid(curved).ToString();
    EXPECT_TRUE(LogContains("Info: Wall is not exported, it is curved, slanted or of a profile: '" + curvedText + "'"))
        << LogText();
    EXPECT_TRUE(LogContains("Info: Roof is not exported, it is not a plane roof: '" +
                            APIGuid2GSGuid(polyRoof).ToString() + "'"));
    EXPECT_TRUE(LogContains("Info: Object is not exported, its library part is not a general object: '" +
                            APIGuid2GSGuid(stair).ToString() + "'"));
    // Without writeBimIds nothing is written onto the elements.
    EXPECT_FALSE(Elements().Find(m.wall)->userData.present);
    // Openings are linked to walls by bimId, so without ids written the link to the host wall
    // stays null.
    EXPECT_TRUE(collector.GetElementArrays().openings[0].GetPlacement().hostWall.bimId.IsNull());
}

TEST_F(ProjectCollectorTest, BimIdsWrittenAndOpeningsLinkedWithTheirWalls)
{
    const ModelFixture::SmallModel m = BuildLibraryModel();

    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    ASSERT_EQ(collector.CollectElements(), NoError) << LogText();
    const ElementArrays& e = collector.GetElementArrays();
    ASSERT_EQ(e.walls.GetSize(), 1u);
    ASSERT_EQ(e.openings.GetSize(), 2u);
    const GS::Guid wallId = e.walls[0].GetBimId();
    EXPECT_FALSE(wallId.IsNull());
    EXPECT_EQ(e.walls[0].GetBimIdState(), 1u);
    EXPECT_TRUE(Elements().Find(m.wall)->userData.present);
    EXPECT_EQ(e.openings[0].GetPlacement().hostWall.bimId, wallId);  // the window
    EXPECT_EQ(e.openings[1].GetPlacement().hostWall.bimId, wallId);  // the door
    const auto& pairs = e.walls[0].GetPlacement().openings;
    ASSERT_EQ(pairs.GetSize(), 2u);
    EXPECT_EQ(pairs[0].bimId, e.openings[0].GetBimId());
    EXPECT_EQ(pairs[1].bimId, e.openings[1].GetBimId());
    EXPECT_FALSE(LogContains("Error: Not found BimApiGuid pair")) << LogText();

    // A second collection reads the same bimIds back from the elements.
    ProjectCollector again;
    again.SetWriteBimIds(true);
    ASSERT_EQ(again.CollectElements(), NoError);
    EXPECT_EQ(again.GetElementArrays().walls[0].GetBimId(), wallId);
    EXPECT_EQ(again.GetElementArrays().walls[0].GetBimIdState(), 2u);
}

// A door whose wall the document will not hold is left out with a line, in each
// way a wall can miss the document; it never stands there with a null hostId.
TEST_F(ProjectCollectorTest, AnOpeningWhoseWallIsNotExportedIsLeftOut)
{
    struct Case {
        const char* what;
        void (*spoil)(ProjectCollectorTest& t, const API_Guid& wall);
        bool wallFound;  // the wall is among the collected records (with no bimId)
    };
    const Case cases[] = {
        {"curved wall", [](ProjectCollectorTest& t, const API_Guid& wall) { t.Stored(wall).wall.angle = 0.8; }, false},
        {"no bimId can be written (a locked layer the export cannot unlock)",
         [](ProjectCollectorTest& t, const API_Guid& wall) {
             API_Attribute layer{};
             layer.header.typeID = API_LayerID;
             std::snprintf(layer.header.name, sizeof layer.header.name, "Locked");
             layer.header.flags = APILay_Locked;
             if (ACAPI_Attribute_Search(&layer.header) != NoError) {
                 ASSERT_EQ(ACAPI_Attribute_Create(&layer, nullptr), NoError);
             }
             t.Stored(wall).header.layer = layer.header.index;
             t.HostCalls().FailOn("ACAPI_Attribute_Modify", APIERR_GENERAL);
         },
         false},
        {"properties cannot be read",
         [](ProjectCollectorTest& t, const API_Guid&) {
             t.HostCalls().FailOn("ACAPI_Property_GetPropertyGroups", APIERR_BADID, 2);  // the second wall's
         },
         false},
        {"user data of another version",
         [](ProjectCollectorTest& t, const API_Guid& wall) {
             Sim::ElementUserData& data = t.HostElements().Find(wall)->userData;
             data.present = true;
             data.version = 2;
             data.data.assign(16, '\x01');
         },
         true},
    };
    const ModelFixture::SmallModel m = BuildLibraryModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const API_Guid other = ModelFixture::AddWall({0.0, 5.0}, {4.0, 5.0});
        const API_Guid orphan = ModelFixture::AddOpening(API_DoorID, other, 1.0, doorPart);
        c.spoil(*this, other);
        ClearLog();

        ProjectCollector collector;
        collector.SetWriteBimIds(true);
        ASSERT_EQ(collector.Collect(), NoError) << LogText();
        const ElementArrays& e = collector.GetElementArrays();
        ASSERT_EQ(e.openings.GetSize(), 2u) << LogText();
        for (const Bim::BimElementOpening& opening : e.openings) {
            EXPECT_NE(opening.GetApiGuid(), orphan);
            EXPECT_FALSE(opening.GetPlacement().hostWall.bimId.IsNull());
        }
        const std::string wallText = APIGuid2GSGuid(other).ToString();
        EXPECT_EQ(LogCount("Error: Not found BimApiGuid pair: " + wallText), c.wallFound ? 0 : 1) << LogText();
        EXPECT_TRUE(LogContains(std::string("Warning: Opening is not exported, its host wall is not in the export (") +
                                (c.wallFound ? "the wall has no bimId" : "the wall is left out") + "): '" +
                                APIGuid2GSGuid(orphan).ToString() + "' -> '" + wallText + "'"))
            << LogText();
        EXPECT_FALSE(LogContains("Error: Not found BimApiGuid pair: " + APIGuid2GSGuid(orphan).ToString()));

        Calls().ClearFaults();
        Elements().Delete(orphan);
        Elements().Delete(other);
    }
    EXPECT_TRUE(Elements().Find(m.wall)->userData.present);
}

TEST_F(ProjectCollectorTest, UsedAttributesOfStructuresOverridesLayersAndParameters)
{
    const API_Guid wall = ModelFixture::AddWall({0.0, 0.0}, {6.0, 0.0});
    Stored(wall).wall.refMat = {true, ACAPI_MakeAttributeIndex(21)};
    Stored(wall).wall.oppMat = {false, ACAPI_MakeAttributeIndex(22)};  // off: not used
    Stored(wall).header.layer = ACAPI_MakeAttributeIndex(3);
    const API_Guid slab = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)});
    // A composite slab contributes its composite, 5, in place of a single building material.
    Stored(slab).slab.modelElemStructureType = API_CompositeStructure;
    Stored(slab).slab.composite = ACAPI_MakeAttributeIndex(5);
    Stored(slab).slab.botMat = {true, ACAPI_MakeAttributeIndex(23)};
    const API_Guid profiled = ModelFixture::AddRoof({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)}, 0.2);
    Stored(profiled).roof.modelElemStructureType = API_ProfileStructure;  // adds neither index
    Stored(profiled).roof.buildingMaterial = ACAPI_MakeAttributeIndex(30);

    Sim::ParamList params;
    // Array parameters are read cell by cell and rounded to the nearest index: 3.4 gives surface 3
    // and 3.6 gives surface 4. Cutting off the fraction would give only 3.
    Sim::AddParam(params, Sim::MakeArrayParam(APIParT_Mater, "mats", 2, 2), {3.4, 3.6, 3.6, 3.6});
    Sim::AddParam(params, Sim::MakeParam(APIParT_FillPat, "fill", 8.0));
    Sim::AddParam(params, Sim::MakeParam(APIParT_BuildingMaterial, "core", 9.0));
    // Parameters of these two types name no attribute that is collected, so neither 12 nor 13 may
    // turn up in the sets below.
    Sim::AddParam(params, Sim::MakeParam(APIParT_Length, "A", 12.0));
    Sim::AddParam(params, Sim::MakeParam(APIParT_PenCol, "pen", 13.0));
    const API_Guid chair = Sim::CreateLibPartElement(API_ObjectID, chairPart, params);
    Stored(chair).header.layer = ACAPI_MakeAttributeIndex(4);

    ProjectCollector collector;
    collector.SetCollectAttributes(true);
    ASSERT_EQ(collector.CollectElements(), NoError) << LogText();
    const AttributeHandler& a = collector.GetAttributes();
    // 9 comes from the parameter "core", and 1 from an element left as it was created. The 30 set
    // on the profiled roof must be absent.
    EXPECT_EQ(Values(a.usedBuildingMaterials), (std::set<Int32>{1, 9}));
    EXPECT_EQ(Values(a.usedComposites), (std::set<Int32>{5}));
    // 3 and 4 come from the parameter array, 21 and 23 from overrides that are switched on. The
    // wall's 22 is switched off and stays out.
    EXPECT_EQ(Values(a.usedSurfaces), (std::set<Int32>{3, 4, 21, 23}));
    EXPECT_EQ(Values(a.usedFills), (std::set<Int32>{8}));
    // The slab and the roof keep the layer they were created on, which is 1; the wall adds 3 and
    // the chair 4.
    EXPECT_EQ(Values(a.usedLayers), (std::set<Int32>{1, 3, 4}));
}

TEST_F(ProjectCollectorTest, UpdateRoadFailsOnAnyReadFailure)
{
    struct Case {
        const char* what;
        const char* call;
        // With 2 the first call succeeds and the second fails, which shows that a failure partway
        // through still ends the collection.
        int nth;  // of the call counted from the collection's start
        const char* line;
        GSErrCode result;
    };
    const Case cases[] = {
        {"element read", "ACAPI_Element_Get", 2, "Error: ACAPI_Element_Get: APIERR_BADID", APIERR_BADID},
        {"stored bimId", "ACAPI_Element_GetUserData", 2, "Error: ACAPI_Element_GetUserData: #APIERR_BADID",
         APIERR_BADID},
        {"meta information", "ACAPI_Property_GetPropertyGroups", 2,
         "Error: Cannot read the meta information of element", APIERR_BADID},
        // The outline reader names the host's error; the collection ends with a general one.
        {"outline memo", "ACAPI_Element_GetMemo", 1, "Error: ACAPI_Element_GetMemo: APIERR_BADID", APIERR_GENERAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelFixture::AddWall({0.0, 0.0}, {6.0, 0.0});
        ModelFixture::AddWall({0.0, 4.0}, {6.0, 4.0});
        // The slab gives the last row an outline to read.
        ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 6.0, 4.0)});
        ClearLog();
        Calls().FailOn(c.call, APIERR_BADID, c.nth);
        ProjectCollector collector;
        EXPECT_EQ(collector.CollectElements(), c.result);
        EXPECT_TRUE(LogContains(c.line)) << LogText();
        Calls().ClearFaults();
        // Empties the model so that each row starts from its own three elements.
        for (const API_Guid& g : Elements().All()) Elements().Delete(g);
    }
}

TEST_F(ProjectCollectorTest, SelectionEntries)
{
    const ModelFixture::SmallModel m = BuildLibraryModel();
    const API_Guid column = Elements().Create(API_ColumnID);
    // Counted once the model is built, so the check at the end covers the collections of all rows
    // together.
    const Int64 handles = BMGetLiveHandleCount();
    struct Case {
        const char* what;
        // Chooses the entry point. The one for a single element refuses an unsupported type with
        // an alert, while the one for several passes over it in silence.
        bool several;  // CollectSelectedElements
        std::vector<API_Guid> selection;
        GSErrCode result;
        std::vector<API_Guid> collected;
        const char* alert;
    };
    const Case cases[] = {
        {"nothing selected", false, {}, APIERR_NOSEL, {}, "Please select an element!"},
        {"two for one", false, {m.wall, m.slab}, APIERR_GENERAL, {}, "Please select only one element"},
        {"unsupported one", false, {column}, APIERR_BADELEMENTTYPE, {}, "Error: Invalid element type"},
        {"one door", false, {m.door}, NoError, {m.door}, nullptr},
        {"several, unsupported passed over", true, {m.lamp, column, m.wall}, NoError, {m.wall, m.lamp}, nullptr},
        {"several, nothing selected", true, {}, APIERR_NOSEL, {}, "Please select an element!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Out().Clear();
        // The order of selection does not carry over: lamp, column, wall yields wall, lamp, since
        // the collector goes by kind.
        Elements().Select(c.selection);
        ProjectCollector collector;
        collector.SetWriteBimIds(true);
        const GSErrCode result = c.several ? collector.CollectSelectedElements() : collector.CollectSelectedElement();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Guids(collector.GetElementArrays()), c.collected);
        // Compares the whole list of alerts, so a second message would fail the row too.
        if (c.alert != nullptr) EXPECT_EQ(Out().alerts, std::vector<std::string>{c.alert});
        else EXPECT_TRUE(Out().alerts.empty());
    }
    EXPECT_EQ(BMGetLiveHandleCount(), handles);  // the selection's marquee and every memo released
}

TEST_F(ProjectCollectorTest, LayersTwoAndUpUnlocked)
{
    // Layer 1 exists from the start; 2 and 3 made locked, 4 deleted.
    for (int i = 0; i < 3; ++i) {
        API_Attribute layer{};
        layer.header.typeID = API_LayerID;
        const std::string name = "Layer " + std::to_string(i + 2);
        std::snprintf(layer.header.name, sizeof layer.header.name, "%s", name.c_str());
        layer.header.flags = APILay_Locked;
        ASSERT_EQ(ACAPI_Attribute_Create(&layer, nullptr), NoError);
    }
    // Layer 1 is locked as well, to show that unlocking starts at 2 and leaves it alone.
    ASSERT_TRUE(Sim::SetLayerFlags(1, false, true));
    API_Attr_Head deleted{};
    deleted.typeID = API_LayerID;
    deleted.index = ACAPI_MakeAttributeIndex(4);
    ASSERT_EQ(ACAPI_Attribute_Delete(&deleted), NoError);
    // The second read is that of layer 3 because the pass begins at layer 2; if it began at 1, the
    // failure would fall on layer 2.
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_BADINDEX, 2);  // layer 3 cannot be read

    ClearLog();
    EXPECT_EQ(UnlockLayers(), NoError);
    Calls().ClearFaults();
    // Reads through the same host call that was made to fail, so the fault must be cleared before
    // this is used.
    auto locked = [](Int32 index) {
        API_Attribute a{};
        a.header.typeID = API_LayerID;
        a.header.index = ACAPI_MakeAttributeIndex(index);
        EXPECT_EQ(ACAPI_Attribute_Get(&a), NoError);
        return (a.header.flags & APILay_Locked) != 0;
    };
    EXPECT_TRUE(locked(1));
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(locked(3));
    // Comparing the complete log shows that the deleted layer 4 is passed over without a line, and
    // that the one unreadable layer is logged while the call still returns NoError.
    EXPECT_EQ(LogText(), "Error: ACAPI_Attribute_Get: APIERR_BADINDEX\n");

    // Without the number of layers there is nothing to go through, so this failure is returned to
    // the caller, unlike that of a single layer.
    Calls().FailOn("ACAPI_Attribute_GetNum", APIERR_GENERAL);
    EXPECT_EQ(UnlockLayers(), APIERR_GENERAL);
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_GetNum: APIERR_GENERAL"));
}

}  // namespace
