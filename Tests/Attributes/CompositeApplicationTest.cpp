// A composite put into the tool defaults and onto selected (and similar)
// elements, by the operations themselves and through the composite verbs.
#include "AttributeFixture.hpp"
#include "Attributes/CompositeApplication.hpp"
#include "Sim/ElementDefaults.hpp"
#include "Sim/LayerState.hpp"
#include "Sim/Toolbox.hpp"
#include "Sim/Undo.hpp"
#include "Support/ModelFixture.hpp"

#include <vector>

namespace {

// Puts known composites on walls, slabs, roofs and shells, some on hidden or locked layers, and
// reads them back after a change. The starting composites are written straight into the stored
// records, so the setup does not pass through the operations under test.
class CompositeApplicationTest : public AttributeFixture {
protected:
    void SetUp() override
    {
        AttributeFixture::SetUp();
        hiddenLayer = Store().AddLayer(u"Hidden");
        lockedLayer = Store().AddLayer(u"Locked");
        // The flags are hidden, then locked. Each layer gets just one of them, so a test can tell
        // which of the two refused a change.
        ASSERT_TRUE(Sim::SetLayerFlags(hiddenLayer, true, false));
        ASSERT_TRUE(Sim::SetLayerFlags(lockedLayer, false, true));
    }

    // Gives direct access to the stored record, without a host call. The result of Find is
    // dereferenced unchecked, so the guid must belong to an existing element.
    API_Element& Record(const API_Guid& guid) { return Elements().Find(guid)->record; }

    // A wall of the composite (negative: of building material 1).
    API_Guid Wall(Int32 composite, Int32 layer = 1)
    {
        const API_Guid guid = ModelFixture::AddWall({0.0, 0.0}, {4.0, 0.0});
        API_Element& r = Record(guid);
        // A negative composite leaves the structure as the model fixture made it, which is basic;
        // a change of composites must pass such a wall over.
        if (composite >= 0) {
            r.wall.modelElemStructureType = API_CompositeStructure;
            r.wall.composite = ACAPI_MakeAttributeIndex(composite);
        }
        r.header.layer = ACAPI_MakeAttributeIndex(layer);
        return guid;
    }
    API_Guid Slab(Int32 composite)
    {
        const API_Guid guid = ModelFixture::AddSlab({ModelFixture::Rectangle(0.0, 0.0, 2.0, 2.0)});
        Record(guid).slab.modelElemStructureType = API_CompositeStructure;
        Record(guid).slab.composite = ACAPI_MakeAttributeIndex(composite);
        return guid;
    }
    // Roofs and shells keep their structure in the roof fields.
    API_Guid RoofOrShell(API_ElemTypeID type, Int32 composite)
    {
        API_Guid guid;
        if (type == API_RoofID) {
            guid = ModelFixture::AddRoof({ModelFixture::Rectangle(0.0, 0.0, 2.0, 2.0)}, 0.5);
        } else {
            API_Element shell{};
            shell.header.typeID = API_ShellID;
            shell.header.layer = ACAPI_MakeAttributeIndex(1);
            guid = Elements().Create(shell);
        }
        Record(guid).roof.modelElemStructureType = API_CompositeStructure;
        Record(guid).roof.composite = ACAPI_MakeAttributeIndex(composite);
        return guid;
    }
    // Turns "has no composite" into -100, a number no composite here has, so that the results of
    // mixed elements can be compared as plain lists.
    Int32 CompositeOf(const API_Guid& guid)
    {
        API_AttributeIndex composite{};
        return GetElementComposite(Record(guid), &composite) ? Idx(composite) : -100;
    }

    Int32 hiddenLayer = 0;
    Int32 lockedLayer = 0;
};

// Sets composite 7 for the four tools in turn. A call has two effects, on the tool's default
// record and on the active tool of the toolbox, and both are checked after each call.
TEST_F(CompositeApplicationTest, ToolDefaultsOfTheFourToolsAndTheToolboxSwitch)
{
    for (API_ElemTypeID type : {API_WallID, API_SlabID, API_RoofID, API_ShellID}) {
        ASSERT_EQ(SetDefaultComposite(type, ACAPI_MakeAttributeIndex(7)), 0) << type;
        const API_Element& defaults = Sim::GetElementDefaults().Of(type)->record;
        switch (type) {
            case API_WallID:
                EXPECT_EQ(defaults.wall.modelElemStructureType, API_CompositeStructure);
                EXPECT_EQ(Idx(defaults.wall.composite), 7);
                EXPECT_DOUBLE_EQ(defaults.wall.thickness, 0.3);  // unmarked fields stay
                break;
            case API_SlabID:
                EXPECT_EQ(defaults.slab.modelElemStructureType, API_CompositeStructure);
                EXPECT_EQ(Idx(defaults.slab.composite), 7);
                break;
            default:  // roofs and shells through the roof fields
                EXPECT_EQ(defaults.roof.modelElemStructureType, API_CompositeStructure) << type;
                EXPECT_EQ(Idx(defaults.roof.composite), 7) << type;
                EXPECT_DOUBLE_EQ(defaults.roof.thickness, 0.2) << type;
                break;
        }
        EXPECT_EQ(Sim::GetToolbox().active.typeID, type);
        EXPECT_EQ(Sim::GetToolbox().active.variationID, 0);
    }
    EXPECT_EQ(Sim::GetToolbox().switches.size(), 4u);
    // Writing through the roof fields must leave the shell's own class as it was.
    EXPECT_EQ(Sim::GetElementDefaults().Of(API_ShellID)->record.shell.shellClass, API_ExtrudedShellID);
}

// Shows the order of the effects: the defaults are read and changed, then the toolbox is switched.
// A failure in the first two steps gives 10 and leaves composite 0. A failed switch gives 3 and
// takes nothing back, so the new composite 4 stays in the defaults.
TEST_F(CompositeApplicationTest, FailedDefaultsAndToolboxAreReported)
{
    const struct {
        const char* call;
        Int32 status;
        bool defaultsChanged;
    } cases[] = {
        {"ACAPI_Element_GetDefaults", 10, false},
        {"ACAPI_Element_ChangeDefaults", 10, false},
        {"ACAPI_Environment/STBX", 3, true},
    };
    for (const auto& c : cases) {
        // Back to 0 before each case, otherwise a 4 left by one case could pass for the result of
        // the next.
        Sim::GetElementDefaults().Of(API_WallID)->record.wall.composite = ACAPI_MakeAttributeIndex(0);
        Calls().ClearFaults();
        Calls().FailOn(c.call, APIERR_GENERAL);
        EXPECT_EQ(SetDefaultComposite(API_WallID, ACAPI_MakeAttributeIndex(4)), c.status) << c.call;
        EXPECT_EQ(Idx(Sim::GetElementDefaults().Of(API_WallID)->record.wall.composite), c.defaultsChanged ? 4 : 0)
            << c.call;
        EXPECT_TRUE(Sim::GetToolbox().switches.empty()) << c.call;
    }
    EXPECT_TRUE(LogContains("Error: APIEnv_SetToolBoxID: APIERR_GENERAL"));
    Calls().ClearFaults();
    // No fault is set here: the object tool is refused for its type, with the same 10 as a failed
    // host call.
    EXPECT_EQ(SetDefaultComposite(API_ObjectID, ACAPI_MakeAttributeIndex(4)), 10);  // no composite fields
}

// A change takes the elements of the requested kind from the selection and passes over the others
// without an error. A selected opening does not stand for the wall it sits in, and a wall without
// a composite does not get one.
TEST_F(CompositeApplicationTest, SelectedElementsOfTheRequestedKindChange)
{
    const API_Guid wall = Wall(5);
    const API_Guid basicWall = Wall(-1);
    const API_Guid slab = Slab(5);
    const API_Guid roof = RoofOrShell(API_RoofID, 5);
    const API_Guid shell = RoofOrShell(API_ShellID, 5);
    const API_Guid wallForOpenings = ModelFixture::AddWall({0.0, 5.0}, {6.0, 5.0});
    const API_Guid door = ModelFixture::AddOpening(API_DoorID, wallForOpenings, 1.0);
    const API_Guid window = ModelFixture::AddOpening(API_WindowID, wallForOpenings, 4.0);
    const API_Guid object = ModelFixture::AddObject(API_ObjectID, {1.0, 1.0});
    // This order fixes the order of the expected numbers: wall, basic wall, slab, roof, shell,
    // door, window, object.
    const std::vector<API_Guid> all = {wall, basicWall, slab, roof, shell, door, window, object};

    // Composites start at 5 and the new one is 9. With everything selected and slabs requested,
    // the third number alone turns to 9; the -100 of the basic wall, the openings and the object
    // stays in every row.
    const struct {
        const char* what;
        std::vector<API_Guid> selection;
        API_ElemTypeID type;
        std::vector<Int32> expected;  // composites of all, in order, after the change
    } cases[] = {
        {"nothing selected", {}, API_WallID, {5, -100, 5, 5, 5, -100, -100, -100}},
        {"one wall", {wall}, API_WallID, {9, -100, 5, 5, 5, -100, -100, -100}},
        {"mixed, walls asked", all, API_WallID, {9, -100, 5, 5, 5, -100, -100, -100}},
        {"mixed, slabs asked", all, API_SlabID, {5, -100, 9, 5, 5, -100, -100, -100}},
        {"mixed, roofs asked", all, API_RoofID, {5, -100, 5, 9, 5, -100, -100, -100}},
        {"mixed, shells asked", all, API_ShellID, {5, -100, 5, 5, 9, -100, -100, -100}},
        {"openings and objects only", {door, window, object}, API_WallID, {5, -100, 5, 5, 5, -100, -100, -100}},
    };
    for (const auto& c : cases) {
        for (const API_Guid& g : {wall, slab, roof, shell}) {
            // The conditional yields the field itself, which is then assigned; its last branch
            // serves roofs and shells alike. The reset is needed because the cases share their
            // elements.
            API_Element& r = Record(g);
            (r.header.typeID == API_WallID ? r.wall.composite
                                           : r.header.typeID == API_SlabID ? r.slab.composite : r.roof.composite) =
                ACAPI_MakeAttributeIndex(5);
        }
        Elements().Select(c.selection);
        EXPECT_EQ(ChangeSelectedComposites(c.type, ACAPI_MakeAttributeIndex(9), false), NoError) << c.what;
        std::vector<Int32> got;
        for (const API_Guid& g : all) got.push_back(CompositeOf(g));
        EXPECT_EQ(got, c.expected) << c.what;
    }
    EXPECT_EQ(Record(basicWall).wall.modelElemStructureType, API_BasicStructure);
}

// With the similar flag the change spreads from the selection to elements of the same kind that
// had one of the replaced composites, here 5 and 7. Those old values must be known before the
// selection is overwritten, or there is nothing left to compare with.
TEST_F(CompositeApplicationTest, SimilarElementsThatSharedAReplacedComposite)
{
    const API_Guid selected5 = Wall(5);
    const API_Guid selected7 = Wall(7);
    const API_Guid other5 = Wall(5);
    const API_Guid other7 = Wall(7);
    const API_Guid other9 = Wall(9);
    const API_Guid basic = Wall(-1);
    // This wall and the locked one share 5 and 7 with the selection but are left out of the
    // spread, without an error. A selected wall on such a layer, by contrast, ends the change with
    // one.
    const API_Guid hidden5 = Wall(5, hiddenLayer);
    const API_Guid locked7 = Wall(7, lockedLayer);
    const API_Guid slab5 = Slab(5);
    Elements().Select({selected5, selected7});

    ASSERT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(12), true), NoError);
    // The selected and the other walls of 5 and 7 become 12. The wall of 9, the basic one, the two
    // on the hidden and locked layers and the slab of 5 keep what they had.
    const std::vector<Int32> expected = {12, 12, 12, 12, 9, -100, 5, 7, 5};
    std::vector<Int32> got;
    for (const API_Guid& g : {selected5, selected7, other5, other7, other9, basic, hidden5, locked7, slab5})
        got.push_back(CompositeOf(g));
    EXPECT_EQ(got, expected);

    // Without the flag only the selection changes.
    const API_Guid another12 = Wall(12);
    // selected5 now has 12, as do selected7 and another12; without the flag neither of them
    // follows it to 3.
    Elements().Select({selected5});
    ASSERT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(3), false), NoError);
    EXPECT_EQ(CompositeOf(selected5), 3);
    EXPECT_EQ(CompositeOf(selected7), 12);
    EXPECT_EQ(CompositeOf(another12), 12);
}

TEST_F(CompositeApplicationTest, FailuresOfTheChange)
{
    const API_Guid first = Wall(5);
    const API_Guid unreadable = Wall(5);
    const API_Guid last = Wall(5);
    Elements().Select({first, unreadable, last});

    // An element that cannot be read is logged and passed over.
    Calls().FailForElement("ACAPI_Element_Get", unreadable, APIERR_BADID);
    EXPECT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(8), false), NoError);
    EXPECT_EQ(CompositeOf(first), 8);
    EXPECT_EQ(CompositeOf(unreadable), 5);
    EXPECT_EQ(CompositeOf(last), 8);
    EXPECT_TRUE(LogContains("cannot be read and is skipped #APIERR_BADID"));
    Calls().ClearFaults();

    // The similar list that cannot be had ends the change with the host's error.
    Calls().FailOn("ACAPI_Element_GetElemList", APIERR_GENERAL);
    EXPECT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(2), true), APIERR_GENERAL);
    Calls().ClearFaults();

    // The selection that cannot be had is a selection error.
    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    EXPECT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(2), false), APIERR_NOSEL);
    Calls().ClearFaults();

    // An element on a hidden or locked layer is not part of the editable selection
    // the host gives: it stays, the others change.
    for (Int32 layer : {hiddenLayer, lockedLayer}) {
        const API_Guid onLayer = Wall(5, layer);
        const API_Guid after = Wall(5);
        Elements().Select({onLayer, after});
        EXPECT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(6), false), NoError);
        EXPECT_EQ(CompositeOf(onLayer), 5);
        EXPECT_EQ(CompositeOf(after), 6);
    }
    // A change the host refuses still ends the run with its error.
    const API_Guid refused = Wall(5);
    const API_Guid later = Wall(5);
    Elements().Select({refused, later});
    Calls().FailForElement("ACAPI_Element_Change", refused, APIERR_LOCKEDLAY);
    EXPECT_EQ(ChangeSelectedComposites(API_WallID, ACAPI_MakeAttributeIndex(6), false), APIERR_LOCKEDLAY);
    EXPECT_EQ(CompositeOf(later), 5);
    Calls().ClearFaults();
}

// Through the verbs: the sections are imported first, then the composite that the
// import mapped for composite_index is applied.
class CompositeVerbsTest : public CompositeApplicationTest {
protected:
    void SetUp() override
    {
        CompositeApplicationTest::SetUp();
        Store().AddStandardAttributes();  // holds composite 1; the imported one becomes 2
    }
    // A request whose sections carry one composite under the sender id 3 (when
    // changing, the one of that name that an earlier request made).
    static std::string Verb(const std::string& verb, const std::string& object, bool lowerCase = false)
    {
        const std::string composite = R"([{"index":3,"name":"Imported","oldName":"Imported","availableTypes":{"forWall":true,)"
                                      R"("forSlab":true,"forRoof":true,"forShell":true},"components":[]}])";
        // The sections are present even when empty, because a missing one can make the import
        // refuse the whole request. The flag picks the other spelling of their names, which the
        // UPDATE verbs are given below.
        const std::string sections =
            lowerCase ? R"("composites":)" + composite + R"(,"buildingMaterials":[],"surfaces":[],"patterns":[])"
                      : R"("Composites":)" + composite + R"(,"BuildingMaterials":[],"Surfaces":[],"Patterns":[])";
        return R"({"verb":")" + verb + "\"," + sections + R"(,"plainIntelligentObject":)" + object + "}";
    }
    Int32 DefaultComposite(API_ElemTypeID type)
    {
        const API_Element& d = Sim::GetElementDefaults().Of(type)->record;
        if (type == API_WallID) return Idx(d.wall.composite);
        if (type == API_SlabID) return Idx(d.slab.composite);
        return Idx(d.roof.composite);
    }
};

// Each well-formed request imports its sections, which map sender id 3 to store index 2, then
// resolves composite_index through that map and sets the default of the tool.
TEST_F(CompositeVerbsTest, LoadCompositeIntoTheToolDefaults)
{
    const std::string ok = R"({"status":"OK"})";
    // Without a type the wall tool is taken. Index 4 is in no section and gives 12, while an index
    // written as text, the type beam and an array in place of the object give 6. Leaving
    // composite_index out is accepted and changes no default.
    const struct {
        const char* verb;
        const char* object;
        std::string response;
        unsigned status;
        API_ElemTypeID changedTool;  // API_ZombieElemID: no default changes
    } cases[] = {
        {"LOAD-COMPOSITE", R"({"composite_index":3,"type":"roof"})", ok, 0, API_RoofID},
        {"LOAD-COMPOSITE", R"({"composite_index":3})", ok, 0, API_WallID},
        {"MODIFY-COMPOSITES", R"({"composite_index":3,"type":"shell"})", ok, 0, API_ShellID},
        {"LOAD-COMPOSITE", R"({"composite_index":3,"type":"slab"})", ok, 0, API_SlabID},
        {"LOAD-COMPOSITE", R"({"composite_index":3,"type":"beam"})", R"({"status":"ERR","message":"json format error"})",
         6, API_ZombieElemID},
        {"LOAD-COMPOSITE", R"({"composite_index":4,"type":"wall"})", R"({"status":"ERR","message":"attribute error"})",
         12, API_ZombieElemID},
        {"LOAD-COMPOSITE", R"({"composite_index":"3"})", R"({"status":"ERR","message":"json format error"})", 6,
         API_ZombieElemID},
        {"LOAD-COMPOSITE", R"({"type":"wall"})", ok, 0, API_ZombieElemID},
        {"LOAD-COMPOSITE", "[]", R"({"status":"ERR","message":"json format error"})", 6, API_ZombieElemID},
    };
    for (const auto& c : cases) {
        // Defaults and switches outlive a case, so they are set back here; otherwise the roof's 2
        // from the first case would count against the second.
        Sim::GetElementDefaults().Of(API_WallID)->record.wall.composite = ACAPI_MakeAttributeIndex(0);
        Sim::GetElementDefaults().Of(API_SlabID)->record.slab.composite = ACAPI_MakeAttributeIndex(0);
        for (API_ElemTypeID t : {API_RoofID, API_ShellID})
            Sim::GetElementDefaults().Of(t)->record.roof.composite = ACAPI_MakeAttributeIndex(0);
        Sim::GetToolbox().switches.clear();
        // No case expects 99, so a request that leaves the status unset cannot pass for a success
        // with 0.
        unsigned status = 99;
        EXPECT_EQ(Request(Verb(c.verb, c.object), &status), c.response) << c.object;
        EXPECT_EQ(status, c.status) << c.object;
        for (API_ElemTypeID t : {API_WallID, API_SlabID, API_RoofID, API_ShellID})
            EXPECT_EQ(DefaultComposite(t), t == c.changedTool ? 2 : 0) << c.object << " tool " << t;
        EXPECT_EQ(Sim::GetToolbox().switches.size(), c.changedTool == API_ZombieElemID ? 0u : 1u) << c.object;
        // The sections were imported in every case.
        EXPECT_EQ(Store().Composites().FindByName(GS::UniString("Imported")), 2) << c.object;
    }
    // The attribute import keeps its own refusal.
    unsigned status = 0;
    // This request has no sections, so the refusal comes from the import and not from the
    // composite index.
    EXPECT_EQ(Request(R"({"verb":"LOAD-COMPOSITE","plainIntelligentObject":{"composite_index":3}})", &status),
              R"({"status":"ERR","message":"json format error"})");
    EXPECT_TRUE(Out().ReportContains("Error: Patterns section is not an array."));
}

// The two ways in which setting a default can fail stay apart in the reply: a failed toolbox
// switch and unreadable defaults each have their own message.
TEST_F(CompositeVerbsTest, ToolboxAndDefaultsFailuresReachTheReply)
{
    Calls().FailOn("ACAPI_Environment/STBX", APIERR_GENERAL);
    EXPECT_EQ(Request(Verb("LOAD-COMPOSITE", R"({"composite_index":3})")),
              R"({"status":"ERR","message":"toolbox setting error"})");
    Calls().ClearFaults();
    Calls().FailOn("ACAPI_Element_GetDefaults", APIERR_GENERAL);
    EXPECT_EQ(Request(Verb("LOAD-COMPOSITE", R"({"composite_index":3})")),
              R"({"status":"ERR","message":"element database error"})");
}

TEST_F(CompositeVerbsTest, UpdateSelectedVerbsRunInOneUndoableStep)
{
    const API_Guid selected = Wall(1);
    const API_Guid similar = Wall(1);
    const API_Guid onLocked = Wall(1, lockedLayer);
    const struct {
        const char* verb;
        std::vector<API_Guid> selection;
        std::string response;
        std::vector<Int32> expected;  // selected, similar, onLocked
    } cases[] = {
        {"UPDATE-SELECTED-COMPOSITE", {}, R"({"status":"OK"})", {1, 1, 1}},
        {"UPDATE-SELECTED-COMPOSITE", {selected}, R"({"status":"OK"})", {2, 1, 1}},
        {"UPDATE-SELECTED-COMPOSITES", {selected}, R"({"status":"OK"})", {2, 1, 1}},
        {"UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", {selected}, R"({"status":"OK"})", {2, 2, 1}},
        // The host gives only the editable elements of a selection: the one on a locked layer stays.
        {"UPDATE-SELECTED-COMPOSITES", {onLocked, selected}, R"({"status":"OK"})", {2, 1, 1}},
        {"UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", {selected, onLocked}, R"({"status":"OK"})", {2, 2, 1}},
        {"UPDATE-SELECTED-COMPOSITE", {onLocked}, R"({"status":"OK"})", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        for (const API_Guid& g : {selected, similar, onLocked}) Record(g).wall.composite = ACAPI_MakeAttributeIndex(1);
        const size_t commandsBefore = Sim::GetUndo().CommandNames().size();
        Elements().Select(c.selection);
        EXPECT_EQ(Request(Verb(c.verb, R"({"composite_index":3,"type":"wall"})", true)), c.response) << c.verb;
        EXPECT_EQ(
            (std::vector<Int32>{CompositeOf(selected), CompositeOf(similar), CompositeOf(onLocked)}), c.expected)
            << c.verb;
        const std::vector<std::string> commands = Sim::GetUndo().CommandNames();
        ASSERT_EQ(commands.size(), commandsBefore + 1) << c.verb;
        EXPECT_EQ(commands.back(), "Tolvane: modify composite of elements") << c.verb;
    }

    // One undo takes the whole change back.
    for (const API_Guid& g : {selected, similar}) Record(g).wall.composite = ACAPI_MakeAttributeIndex(1);
    Elements().Select({selected});
    ASSERT_EQ(Request(Verb("UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", R"({"composite_index":3})", true)),
              R"({"status":"OK"})");
    ASSERT_EQ(Sim::UndoLastStep(), NoError);
    EXPECT_EQ(CompositeOf(selected), 1);
    EXPECT_EQ(CompositeOf(similar), 1);

    // Selection and list failures.
    Calls().FailOn("ACAPI_Selection_Get", APIERR_GENERAL);
    EXPECT_EQ(Request(Verb("UPDATE-SELECTED-COMPOSITE", R"({"composite_index":3})", true)),
              R"({"status":"ERR","message":"selection error"})");
    Calls().ClearFaults();
    Calls().FailOn("ACAPI_Element_GetElemList", APIERR_GENERAL);
    EXPECT_EQ(Request(Verb("UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", R"({"composite_index":3})", true)),
              R"({"status":"ERR","message":"element database error"})");
    Calls().ClearFaults();
    // An unmapped index is refused before anything changes; an absent one changes nothing.
    EXPECT_EQ(Request(Verb("UPDATE-SELECTED-COMPOSITES", R"({"composite_index":70000})", true)),
              R"({"status":"ERR","message":"attribute error"})");
    const size_t commandsBefore = Sim::GetUndo().CommandNames().size();
    EXPECT_EQ(Request(Verb("UPDATE-SELECTED-COMPOSITES", R"({"type":"wall"})", true)), R"({"status":"OK"})");
    EXPECT_EQ(Sim::GetUndo().CommandNames().size(), commandsBefore);
}

}  // namespace
