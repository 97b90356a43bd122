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

namespace {

using Strings = std::vector<std::string>;

class ProjectUpdateTest : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        ProjectImporter importer;
        ASSERT_EQ(importer.ImportProject(SmallModel()), 0);
        wall = HostElements(API_WallID)[0]->record.header.guid;
        slab = HostElements(API_SlabID)[0]->record.header.guid;
        door = HostElements(API_DoorID)[0]->record.header.guid;
        State().commandLog.Clear();
    }

    static Json::Value Modify(const char* type, const char* bimId, const Json::Value& placement)
    {
        Json::Value object;
        object["type"] = type;
        object["bimId"] = bimId;
        object["placementInfo"] = placement;
        return object;
    }

    UInt16 Update(const Json::Value& doc)
    {
        ProjectImporter importer;
        return importer.UpdateProject(doc);
    }

    API_Element& Host(const API_Guid& guid) { return Elements().Find(guid)->record; }

    API_Guid wall{}, slab{}, door{};
};

// The padding inside a surface override holds whatever the copy left there.
void ClearOverridePadding(API_OverriddenAttribute& o)
{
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
        ClearOverridePadding(e->wall.refMat);
        ClearOverridePadding(e->wall.oppMat);
        ClearOverridePadding(e->wall.sidMat);
    }
    return std::memcmp(static_cast<const void*>(&expected), static_cast<const void*>(&after), sizeof expected) == 0;
}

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
        ASSERT_EQ(Update(doc), 0);
        EXPECT_TRUE(LogHas(std::string("Info: Wall update success: '") + kWallId + "'"));
        EXPECT_TRUE(SameBut(before, Host(wall), c.expected));
        // Put the wall back for the next key.
        Host(wall) = before;
    }
}

TEST_F(ProjectUpdateTest, RemovedOverrideIsSwitchedOff)
{
    Host(wall).wall.refMat = {true, ACAPI_MakeAttributeIndex(4)};
    Json::Value placement;
    placement["refMat"] = -1;
    Json::Value doc = Document();
    doc["ElementsToModify"]["Walls"].append(Modify("Wall", kWallId, placement));
    ASSERT_EQ(Update(doc), 0);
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
    ASSERT_EQ(Update(doc), 0);
    EXPECT_EQ(Elements().Find(slab)->memo.parcs.size(), 1u);
    EXPECT_DOUBLE_EQ(Host(slab).slab.level, 0.0);

    Json::Value moved;
    moved["polygonList"] = Slab(kSlabId, Square(0, 0, 5))["placementInfo"]["polygonList"];
    moved["offsetZ"] = 300.0;
    Json::Value second = Document();
    second["ElementsToModify"]["Slabs"].append(Modify("Slab", kSlabId, moved));
    ASSERT_EQ(Update(second), 0);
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
    ASSERT_EQ(Update(third), 0);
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
    ASSERT_EQ(Update(doc), 0);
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
    ASSERT_EQ(Update(second), 0);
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
    ASSERT_EQ(Update(doc), 0);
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
    ASSERT_EQ(Update(doc), 0);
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
    ASSERT_EQ(Update(doc), 0);
    EXPECT_TRUE(Sim::GetStories().Has(1));
    EXPECT_FALSE(Sim::GetUndo().OutsideChanges().empty());
}

}  // namespace
