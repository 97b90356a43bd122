// UPDATE-PROJECT through the importer on a model that an import made: each key
// changes its field alone, deletions and missing elements by bimId, and the
// values the document does not carry keep the host's.
#include "ImportFixture.hpp"

#include "Bim/OpeningHostFields.hpp"
#include "Bim/ProjectImporter.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Sim/ParamScripts.hpp"
#include "Sim/Stories.hpp"
#include "Sim/Undo.hpp"

#include <cstring>
#include <functional>
#include <set>
#include <sstream>

namespace {

using Strings = std::vector<std::string>;

class ProjectUpdateTest : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        ProjectImporter importer;
        ASSERT_EQ(importer.ImportProject(SmallModel()), Status::OK);
        wall = HostElements(API_WallID)[0]->record.header.guid;
        slab = HostElements(API_SlabID)[0]->record.header.guid;
        door = HostElements(API_DoorID)[0]->record.header.guid;
        State().commandLog.Clear();
    }

    // Builds an entry with type, bimId and placementInfo only. That is enough to change an
    // existing element, but with a partial placement it is not enough to create a missing one.
    static Json::Value Modify(const char* type, const char* bimId, const Json::Value& placement)
    {
        Json::Value object;
        object["type"] = type;
        object["bimId"] = bimId;
        object["placementInfo"] = placement;
        return object;
    }

    AddonResult Update(const Json::Value& doc)
    {
        ProjectImporter importer;
        return importer.UpdateProject(doc);
    }

    // The reference leads straight into the simulated host, so assigning through it edits the
    // element without the importer. The GUID must belong to an existing element, as the lookup is
    // dereferenced unchecked.
    API_Element& Host(const API_Guid& guid) { return Elements().Find(guid)->record; }

    // The host's stored bimIds, each as often as an element carries it.
    std::multiset<std::string> StoredBimIds()
    {
        std::multiset<std::string> ids;
        for (const API_Guid& guid : Elements().All()) {
            const std::string id = StoredBimId(guid);
            if (!id.empty()) ids.insert(id);
        }
        return ids;
    }

    API_Guid wall{}, slab{}, door{};
};

// The padding inside a surface override holds whatever the copy left there.
void ClearOverridePadding(API_OverriddenAttribute& o)
{
    // Zeroing the whole object first gives the padding a known value. The members are then set one
    // by one, and the result is copied back as bytes, because a plain struct assignment need not
    // carry the padding over.
    API_OverriddenAttribute clean;
    std::memset(static_cast<void*>(&clean), 0, sizeof clean);
    clean.overridden = o.overridden;
    clean.attributeIndex = o.attributeIndex;
    std::memcpy(static_cast<void*>(&o), &clean, sizeof clean);
}

// The record as it was with one field changed; the stamp is the host's.
bool SameBut(const API_Element& before, API_Element after, const std::function<void(API_Element&)>& change)
{
    API_Element expected = before;
    change(expected);
    expected.header.modiStamp = after.header.modiStamp;
    for (API_Element* e : {&expected, &after}) {
        // Only a wall's record holds these overrides; another kind's bytes there are no bools.
        if (e->header.typeID != API_WallID) continue;
        ClearOverridePadding(e->wall.refMat);
        ClearOverridePadding(e->wall.oppMat);
        ClearOverridePadding(e->wall.sidMat);
    }
    return std::memcmp(static_cast<const void*>(&expected), static_cast<const void*>(&after), sizeof expected) == 0;
}

// One key of "placementInfo", the value sent for it, and the edit that turns the old record into
// the expected one.
struct KeyCase {
    const char* key;
    Json::Value value;
    std::function<void(API_Element&)> expected;
};

TEST_F(ProjectUpdateTest, EachWallKeyChangesItsFieldAlone)
{
    const KeyCase cases[] = {
        {"height", 3500.0, [](API_Element& e) { e.wall.height = 3.5; }},
        {"offsetZ", 200.0, [](API_Element& e) { e.wall.bottomOffset = 0.2; }},
        {"thickness", 250.0, [](API_Element& e) { e.wall.thickness = 0.25; }},
        {"refOffset", 100.0, [](API_Element& e) { e.wall.offset = 0.1; }},
        {"flipped", true, [](API_Element& e) { e.wall.flipped = true; }},
        {"refLineLoc", "Center", [](API_Element& e) { e.wall.referenceLineLocation = APIWallRefLine_Center; }},
        {"refLine", Wall(kWallId, {0, 0}, {7, 0})["placementInfo"]["refLine"],
         [](API_Element& e) { e.wall.endC.x = 7.0; }},
        // Without "buildingMaterialIndex" the material stays; the structure kind changes.
        {"structureType", "Composite",
         [](API_Element& e) { e.wall.modelElemStructureType = API_CompositeStructure; }},
        {"structureType", "Unknown", [](API_Element&) {}},
        {"sideMat", 3, [](API_Element& e) { e.wall.sidMat = {true, ACAPI_MakeAttributeIndex(0)}; }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        const API_Element before = Host(wall);
        Json::Value placement;
        placement[c.key] = c.value;
        Json::Value doc = Document();
        doc["ElementsToModify"]["Walls"].append(Modify("Wall", kWallId, placement));
        ASSERT_EQ(Update(doc), Status::OK);
        EXPECT_TRUE(LogHas(std::string("Info: Wall update success: '") + kWallId + "'"));
        EXPECT_TRUE(SameBut(before, Host(wall), c.expected));
        // Put the wall back for the next key.
        Host(wall) = before;
    }
}

Json::Value ParseJson(const char* text)
{
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors;
    return value;
}

TEST_F(ProjectUpdateTest, APartialChangeKeepsWhatItDoesNotSay)
{
    const API_Guid roof = HostElements(API_RoofID)[0]->record.header.guid;
    const API_Guid table = HostElements(API_ObjectID)[0]->record.header.guid;
    Host(table).object.level = 0.5;
    Host(wall).wall.referenceLineLocation = APIWallRefLine_CoreInside;
    struct PartialCase {
        const char* what;
        const char* section;
        const char* type;
        const char* bimId;
        const char* placement;
        std::function<void(API_Element&)> expected;
        const char* unreadable;  // the key the warning names, or nullptr
    };
    const PartialCase cases[] = {
        {"an object's x alone", "Objects", "Object", kTableId, R"({"location":{"x":1500}})",
         [](API_Element& e) { e.object.pos.x = 1.5; }, nullptr},
        {"an object's elevation alone", "Objects", "Object", kTableId, R"({"location":{"z":800}})",
         [](API_Element& e) { e.object.level = 0.8; }, nullptr},
        {"an object's y as a text", "Objects", "Object", kTableId, R"({"location":{"x":1500,"y":"2"}})",
         [](API_Element& e) { e.object.pos.x = 1.5; }, "location.y"},
        {"a location that is no point", "Objects", "Object", kTableId, R"({"location":[1500]})",
         [](API_Element&) {}, "location"},
        {"a rotation as a text", "Objects", "Object", kTableId, R"({"rotationZ":"90"})", [](API_Element&) {},
         "rotationZ"},
        {"a reference line location of no name", "Walls", "Wall", kWallId, R"({"refLineLoc":"Middle"})",
         [](API_Element&) {}, "refLineLoc"},
        {"a reference line of one point: its start", "Walls", "Wall", kWallId, R"({"refLine":[{"x":500,"y":0}]})",
         [](API_Element& e) { e.wall.begC.x = 0.5; }, nullptr},
        {"a reference line without points", "Walls", "Wall", kWallId, R"({"refLine":[]})", [](API_Element&) {},
         nullptr},
        {"an end point with y alone", "Walls", "Wall", kWallId, R"({"refLine":[{},{"y":1000}]})",
         [](API_Element& e) { e.wall.endC.y = 1.0; }, nullptr},
        {"a height as a text", "Walls", "Wall", kWallId, R"({"height":"2500"})", [](API_Element&) {}, "height"},
        {"a story as a text, the height beside it", "Walls", "Wall", kWallId, R"({"levelId":"1","height":2500})",
         [](API_Element& e) { e.wall.height = 2.5; }, "levelId"},
        {"a flag as a number", "Walls", "Wall", kWallId, R"({"flipped":1})", [](API_Element&) {}, "flipped"},
        {"a structure of no name", "Walls", "Wall", kWallId, R"({"structureType":"Profile"})", [](API_Element&) {},
         "structureType"},
        {"a material index as a text", "Walls", "Wall", kWallId,
         R"({"structureType":"BuildingMaterial","buildingMaterialIndex":"2"})", [](API_Element&) {},
         "buildingMaterialIndex"},
        {"a surface key of any value is no wrong kind", "Walls", "Wall", kWallId, R"({"sideMat":2.5})",
         [](API_Element&) {}, nullptr},
        {"a base line of one point", "Roofs", "Roof", kRoofId, R"({"baseLine":[{"x":1000}]})",
         [](API_Element& e) { e.roof.baseLineBeg.x = 1.0; }, nullptr},
        {"a slab outline that is no list", "Slabs", "Slab", kSlabId, R"({"polygonList":"none","thickness":"x"})",
         [](API_Element&) {}, "polygonList"},
        {"a door's width as a text", "Openings", "Door", kDoorId, R"({"width":"1000","handFlipped":"yes"})",
         [](API_Element&) {}, "width"},
    };
    for (const PartialCase& c : cases) {
        SCOPED_TRACE(c.what);
        const API_Guid target = std::string(c.section) == "Walls"    ? wall
                                : std::string(c.section) == "Slabs"  ? slab
                                : std::string(c.section) == "Roofs"  ? roof
                                : std::string(c.section) == "Objects" ? table
                                                                      : door;
        const API_Element before = Host(target);
        const size_t memoPoints = Elements().Find(target)->memo.coords.size();
        Json::Value doc = Document();
        doc["verb"] = "UPDATE-PROJECT";
        doc["ElementsToModify"][c.section].append(Modify(c.type, c.bimId, ParseJson(c.placement)));
        unsigned status = 99;
        ASSERT_EQ(Send(doc, &status), "");
        EXPECT_EQ(status, 0u);
        EXPECT_TRUE(SameBut(before, Host(target), c.expected));
        EXPECT_EQ(Elements().Find(target)->memo.coords.size(), memoPoints);
        const std::string kind = std::string(c.section) == "Openings" ? "Opening"
                                 : std::string(c.section) == "Objects" ? "Object"
                                                                       : c.type;
        if (c.unreadable != nullptr) {
            EXPECT_TRUE(ShownLogHas("Warning: " + kind + " '" + c.bimId + "': the value of '" + c.unreadable +
                                    "' cannot be read, the field is left unchanged"));
        } else {
            EXPECT_EQ(ShownLogCount("cannot be read"), 0u);
        }
        Host(target) = before;
    }
    EXPECT_EQ(Elements().Size(), 6u);
}

TEST_F(ProjectUpdateTest, RemovedOverrideIsSwitchedOff)
{
    Host(wall).wall.refMat = {true, ACAPI_MakeAttributeIndex(4)};
    Json::Value placement;
    placement["refMat"] = -1;
    Json::Value doc = Document();
    doc["ElementsToModify"]["Walls"].append(Modify("Wall", kWallId, placement));
    ASSERT_EQ(Update(doc), Status::OK);
    EXPECT_FALSE(Host(wall).wall.refMat.overridden);
    EXPECT_EQ(ACAPI_AttributeIndexValue(Host(wall).wall.refMat.attributeIndex), 0);
}

TEST_F(ProjectUpdateTest, SlabOutlineAndOffset)
{
    // An arc of the host stays when the document's points are the host's.
    Sim::SimElement& host = *Elements().Find(slab);
    host.memo.parcs.push_back(API_PolyArc{1, 2, 0.5});
    host.record.slab.nArcs = 1;
    host.record.slab.offsetFromTop = 0.1;
    Json::Value same;
    same["polygonList"] = Slab(kSlabId, Square(0, 0, 4))["placementInfo"]["polygonList"];
    same["offsetZ"] = 100.0;  // host level 0 plus its further offset 0.1 m
    Json::Value doc = Document();
    doc["ElementsToModify"]["Slabs"].append(Modify("Slab", kSlabId, same));
    ASSERT_EQ(Update(doc), Status::OK);
    EXPECT_EQ(Elements().Find(slab)->memo.parcs.size(), 1u);
    EXPECT_DOUBLE_EQ(Host(slab).slab.level, 0.0);

    Json::Value moved;
    moved["polygonList"] = Slab(kSlabId, Square(0, 0, 5))["placementInfo"]["polygonList"];
    moved["offsetZ"] = 300.0;
    Json::Value second = Document();
    second["ElementsToModify"]["Slabs"].append(Modify("Slab", kSlabId, moved));
    ASSERT_EQ(Update(second), Status::OK);
    EXPECT_DOUBLE_EQ(Host(slab).slab.level, 0.2);
    EXPECT_DOUBLE_EQ(Elements().Find(slab)->memo.coords[3].x, 5.0);

    // Without "polygonList" the outline is not touched; an outline of two points fails the slab alone.
    Json::Value thinner;
    thinner["thickness"] = 150.0;
    Json::Value broken;
    broken["polygonList"] = Slab(kSlabId, Square(0, 0, 5))["placementInfo"]["polygonList"];
    broken["polygonList"][0].resize(2);
    Json::Value third = Document();
    third["ElementsToModify"]["Slabs"].append(Modify("Slab", kSlabId, thinner));
    third["ElementsToModify"]["Slabs"].append(Modify("Slab", kSlabId, broken));
    ASSERT_EQ(Update(third), Status::OK);
    EXPECT_DOUBLE_EQ(Host(slab).slab.thickness, 0.15);
    EXPECT_DOUBLE_EQ(Elements().Find(slab)->memo.coords[3].x, 5.0);
    EXPECT_TRUE(LogHas("Error: The outline cannot be formed: #APIERR_IRREGULARPOLY"));
    EXPECT_TRUE(LogHas(std::string("Error: Slab update failed: '") + kSlabId + "'"));
}

TEST_F(ProjectUpdateTest, OpeningKeepsWhatTheDocumentDoesNotCarry)
{
    API_OpeningBaseType& base = Host(door).window.openingBase;
    HostFlagField(base) = 7;
    base.oSide = true;  // faceFlipped reads false
    base.refSide = true;
    base.reflected = false;
    Json::Value placement;
    placement["revealDepth"] = 120.0;
    placement["handFlipped"] = true;
    Json::Value doc = Document();
    doc["ElementsToModify"]["Openings"].append(Modify("Door", kDoorId, placement));
    ASSERT_EQ(Update(doc), Status::OK);
    const API_OpeningBaseType& after = Host(door).window.openingBase;
    EXPECT_DOUBLE_EQ(RevealDepthField(after), 0.12);
    EXPECT_EQ(HostFlagField(after), 7);
    EXPECT_TRUE(after.oSide);
    EXPECT_TRUE(after.refSide);
    EXPECT_TRUE(after.reflected);

    Json::Value moved;
    moved["hostId"] = kSlabId;
    Json::Value second = Document();
    second["ElementsToModify"]["Openings"].append(Modify("Door", kDoorId, moved));
    ASSERT_EQ(Update(second), Status::OK);
    EXPECT_TRUE(LogHas(std::string("Error: Missing existing wall with guid: {") + kSlabId + "}"));
    EXPECT_TRUE(LogHas(std::string("Error: Opening update failed: '") + kDoorId + "'"));
}

TEST_F(ProjectUpdateTest, DeletionsByBimIdAndTheirWarnings)
{
    Json::Value doc = Document();
    Json::Value gone;
    gone["type"] = "Object";
    gone["bimId"] = kTableId;
    doc["ElementsToDelete"]["Objects"].append(gone);
    Json::Value wrongKind;
    wrongKind["type"] = "Slab";
    wrongKind["bimId"] = kWallId;
    doc["ElementsToDelete"]["Slabs"].append(wrongKind);
    Json::Value unknown;
    unknown["type"] = "Roof";
    unknown["bimId"] = "77777777-0000-0000-0000-000000000007";
    doc["ElementsToDelete"]["Roofs"].append(unknown);
    ASSERT_EQ(Update(doc), Status::OK);
    EXPECT_TRUE(HostElements(API_ObjectID).empty());
    EXPECT_EQ(HostElements(API_WallID).size(), 1u);
    EXPECT_TRUE(LogHas(std::string("Info: Object delete success: '") + kTableId + "'"));
    EXPECT_TRUE(LogHas(std::string("Warning: Slab not exist: ") + kWallId));
    EXPECT_TRUE(LogHas("Warning: Roof not exist: 77777777-0000-0000-0000-000000000007"));
    EXPECT_EQ(Sim::GetUndo().CommandNames().back(), "Tolvane: Update project");
}

TEST_F(ProjectUpdateTest, MissingElementIsCreatedWhenItsObjectIsComplete)
{
    const char* newWall = "88888888-0000-0000-0000-000000000008";
    const char* partial = "99999999-0000-0000-0000-000000000009";
    Json::Value doc = Document();
    doc["ElementsToModify"]["Walls"].append(Wall(newWall, {0, 5}, {6, 5}));
    Json::Value onlyHeight;
    onlyHeight["height"] = 2000.0;
    doc["ElementsToModify"]["Walls"].append(Modify("Wall", partial, onlyHeight));
    // A door of the new wall, listed for modification too, finds its part by its download.
    const std::string partGuid = "F00DF00D-1111-2222-3333-444444444444";
    doc["ElementsToModify"]["Openings"].append(Opening("AAAAAAAA-0000-0000-0000-00000000000A", API_DoorID, newWall,
                                                       "F00DF00D-1111-2222-3333-444444444444", 2.0,
                                                       Url("/part/" + partGuid + "/Door%2002.gsm")));
    ASSERT_EQ(Update(doc), Status::OK);
    EXPECT_TRUE(LogHas(std::string("Warning: Wall is missing (create): ") + newWall));
    EXPECT_TRUE(LogHas(std::string("Info: Wall creation success: '") + newWall + "'"));
    EXPECT_TRUE(LogHas(std::string("Warning: Wall cannot be created, its element object is incomplete: ") + partial));
    EXPECT_TRUE(LogHas("Info: Opening creation success: 'AAAAAAAA-0000-0000-0000-00000000000A'"));
    EXPECT_EQ(HostElements(API_WallID).size(), 2u);
    EXPECT_EQ(HostElements(API_DoorID).size(), 2u);
}

TEST_F(ProjectUpdateTest, StoriesAreSynchronisedOutsideTheUndoStep)
{
    Json::Value doc = Document();
    Json::Value level;
    level["name"] = "First Floor";
    level["uniqueId"] = 1;
    level["level"] = 3000.0;
    doc["Levels"].append(level);
    ASSERT_EQ(Update(doc), Status::OK);
    EXPECT_TRUE(Sim::GetStories().Has(1));
    EXPECT_FALSE(Sim::GetUndo().OutsideChanges().empty());
}

TEST_F(ProjectUpdateTest, TheSameDocumentSentAgainDoublesNothing)
{
    const std::multiset<std::string> loaded = StoredBimIds();
    ASSERT_EQ(loaded.size(), 6u);
    for (const char* verb : {"UPDATE-PROJECT", "LOAD-PROJECT"}) {
        SCOPED_TRACE(verb);
        Json::Value again = SmallModel();
        again["verb"] = verb;
        unsigned status = 99;
        EXPECT_EQ(Send(again, &status), "");
        EXPECT_EQ(status, 0u);
        EXPECT_EQ(StoredBimIds(), loaded);
        EXPECT_EQ(Elements().Size(), 6u);
        EXPECT_TRUE(ShownLogHas(std::string("Warning: Wall not created, its bimId is already in the model: '") +
                                kWallId + "'"));
        EXPECT_TRUE(ShownLogHas(std::string("Warning: Object not created, its bimId is already in the model: '") +
                                kTableId + "'"));
        EXPECT_EQ(ShownLogCount(" not created, its bimId is already in the model: "), 6u);
        EXPECT_EQ(ShownLogCount(" creation success: "), 0u);
    }
}

TEST_F(ProjectUpdateTest, RecordsMovedToCreationNeverTakeABimIdInUse)
{
    const char* fresh = "14141414-0000-0000-0000-000000000014";
    Json::Value doc = Document();
    doc["verb"] = "UPDATE-PROJECT";
    // Deleted and created again in one request: the deletion runs first.
    Json::Value gone;
    gone["type"] = "Wall";
    gone["bimId"] = kWallId;
    doc["ElementsToDelete"]["Walls"].append(gone);
    doc["ElementsToCreate"]["Walls"].append(Wall(kWallId, {0, 1}, {6, 1}));
    // A slab sent as a wall is not found among the walls; its bimId is the slab's.
    Json::Value slabAsWall = Wall(kSlabId, {0, 2}, {6, 2});
    doc["ElementsToModify"]["Walls"].append(slabAsWall);
    // Two records to create with one new bimId, of two kinds: the first is made.
    doc["ElementsToCreate"]["Walls"].append(Wall(fresh, {0, 3}, {6, 3}));
    doc["ElementsToCreate"]["Slabs"].append(Slab(fresh, Square(5, 5, 2)));
    unsigned status = 99;
    ASSERT_EQ(Send(doc, &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(ShownLogHas(std::string("Info: Wall delete success: '") + kWallId + "'"));
    EXPECT_TRUE(ShownLogHas(std::string("Info: Wall creation success: '") + kWallId + "'"));
    EXPECT_TRUE(ShownLogHas(std::string("Warning: Wall is missing (create): ") + kSlabId));
    EXPECT_TRUE(ShownLogHas(std::string("Warning: Wall not created, its bimId is already in the model: '") + kSlabId +
                            "'"));
    EXPECT_TRUE(ShownLogHas(std::string("Info: Wall creation success: '") + fresh + "'"));
    EXPECT_TRUE(ShownLogHas(std::string("Warning: Slab not created, its bimId is already in the model: '") + fresh +
                            "'"));
    const std::multiset<std::string> ids = StoredBimIds();
    EXPECT_EQ(ids.count(kWallId), 1u);
    EXPECT_EQ(ids.count(kSlabId), 1u);
    EXPECT_EQ(ids.count(fresh), 1u);
    ASSERT_EQ(HostElements(API_WallID).size(), 2u);
    EXPECT_DOUBLE_EQ(HostElements(API_WallID)[0]->record.wall.begC.y, 1.0);  // the wall made anew
    EXPECT_EQ(HostElements(API_SlabID).size(), 1u);
}

TEST_F(ProjectUpdateTest, AStoryTheLevelsLeaveOutKeepsTheElementsOnIt)
{
    // A wall and a roof on a first floor, then an update of the ground wall's height
    // whose levels name the ground floor alone, sent as a peer sends it.
    const char* upperWall = "12121212-0000-0000-0000-000000000012";
    const char* upperRoof = "13131313-0000-0000-0000-000000000013";
    Json::Value load = Document();
    load["verb"] = "LOAD-PROJECT";
    Json::Value level;
    level["name"] = "First Floor";
    level["uniqueId"] = 1;
    level["level"] = 3000.0;
    load["Levels"].append(level);
    Json::Value wallAbove = Wall(upperWall, {0, 0}, {6, 0});
    wallAbove["placementInfo"]["levelId"] = 1;
    Json::Value roofAbove = Roof(upperRoof, Square(0, 0, 4), 0.5);
    roofAbove["placementInfo"]["levelId"] = 1;
    load["ElementsToCreate"]["Walls"].append(wallAbove);
    load["ElementsToCreate"]["Roofs"].append(roofAbove);
    ASSERT_EQ(Send(load), "");
    ASSERT_EQ(HostElements(API_WallID).size(), 2u);

    Json::Value update = Document();
    update["verb"] = "UPDATE-PROJECT";
    Json::Value placement;
    placement["height"] = 2500.0;
    update["ElementsToModify"]["Walls"].append(Modify("Wall", kWallId, placement));
    unsigned status = 99;
    ASSERT_EQ(Send(update, &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(Sim::GetStories().Has(1));
    EXPECT_TRUE(ShownLogHas("Warning: Story kept, 2 elements stand on it: 'First Floor' #1"));
    ASSERT_EQ(HostElements(API_WallID).size(), 2u);
    EXPECT_EQ(HostElements(API_RoofID).size(), 2u);
    EXPECT_EQ(StoredBimId(HostElements(API_WallID)[1]->record.header.guid), upperWall);
    EXPECT_DOUBLE_EQ(Host(wall).wall.height, 2.5);
}

}  // namespace
