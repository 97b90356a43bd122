// LOAD-PROJECT through the importer: every kind created with its bimId, one log
// line per element, failures kept to their element, the platforms that carry no
// doors, windows or objects, and the library step.
#include "ImportFixture.hpp"

#include "Bim/BimProperty/MetaInfoProperties.hpp"
#include "Bim/OpeningHostFields.hpp"
#include "Bim/ProjectImporter.hpp"

#include "Pellam/Base/JsonIO.hpp"

#include "Sim/LibraryList.hpp"
#include "Sim/ParamScripts.hpp"
#include "Sim/Undo.hpp"

namespace {

using ProjectImportTest = ImportFixture;
using Strings = std::vector<std::string>;

// The lines of element creation, leaving out those of the attributes and the library step.
Strings Only(const Strings& lines, const char* prefix1, const char* prefix2 = "Error: Can")
{
    // A line naming "fill create" or "CollectUrls" is dropped before the prefixes are looked at,
    // so "Error: CollectUrls failed: ..." is left out even when the caller asks for "Error: ".
    // Both prefixes must match at the very start of the line, and a match with either one keeps
    // it, in log order.
    Strings kept;
    for (const std::string& l : lines) {
        if (l.find("fill create") != std::string::npos || l.find("CollectUrls") != std::string::npos) continue;
        if (l.rfind(prefix1, 0) == 0 || l.rfind(prefix2, 0) == 0) kept.push_back(l);
    }
    return kept;
}

TEST_F(ProjectImportTest, CreatesEveryKindWithItsBimIdInOneUndoStep)
{
    ProjectImporter importer;
    ASSERT_EQ(importer.ImportProject(SmallModel()), Status::OK);

    ASSERT_EQ(HostElements(API_WallID).size(), 1u);
    ASSERT_EQ(HostElements(API_SlabID).size(), 1u);
    ASSERT_EQ(HostElements(API_RoofID).size(), 1u);
    ASSERT_EQ(HostElements(API_DoorID).size(), 1u);
    ASSERT_EQ(HostElements(API_WindowID).size(), 1u);
    ASSERT_EQ(HostElements(API_ObjectID).size(), 1u);
    const Sim::SimElement& wall = *HostElements(API_WallID)[0];
    const Sim::SimElement& door = *HostElements(API_DoorID)[0];
    const Sim::SimElement& table = *HostElements(API_ObjectID)[0];
    EXPECT_EQ(StoredBimId(wall.record.header.guid), kWallId);
    EXPECT_EQ(StoredBimId(door.record.header.guid), kDoorId);
    EXPECT_EQ(StoredBimId(table.record.header.guid), kTableId);
    EXPECT_EQ(StoredBimId(HostElements(API_RoofID)[0]->record.header.guid), kRoofId);

    EXPECT_DOUBLE_EQ(wall.record.wall.height, 3.0);
    EXPECT_DOUBLE_EQ(wall.record.wall.thickness1, 0.3);
    EXPECT_DOUBLE_EQ(wall.record.wall.endC.x, 6.0);
    EXPECT_TRUE(door.record.window.owner == wall.record.header.guid);
    EXPECT_DOUBLE_EQ(door.record.window.objLoc, 1.0);
    EXPECT_DOUBLE_EQ(door.record.window.openingBase.width, 0.9);
    // The reveal depth goes where the export reads it.
    EXPECT_DOUBLE_EQ(RevealDepthField(door.record.window.openingBase), 0.05);
    EXPECT_EQ(door.record.window.openingBase.libInd, 1);  // the first file of the folder by name
    EXPECT_DOUBLE_EQ(table.record.object.pos.y, 2.0);
    EXPECT_DOUBLE_EQ(table.record.object.xRatio, 0.8);  // the part's default size
    EXPECT_EQ(HostElements(API_SlabID)[0]->memo.coords.size(), 6u);

    EXPECT_EQ(Only(LogLines(), "Info: ", "Error: "),
              (Strings{std::string("Info: Wall creation success: '") + kWallId + "'",
                       std::string("Info: Slab creation success: '") + kSlabId + "'",
                       std::string("Info: Roof creation success: '") + kRoofId + "'",
                       std::string("Info: Opening creation success: '") + kDoorId + "'",
                       std::string("Info: Opening creation success: '") + kWindowId + "'",
                       std::string("Info: Object creation success: '") + kTableId + "'"}));

    // Every element in one step; the parameter script run once per library-part element.
    const Sim::UndoJournal& undo = Sim::GetUndo();
    ASSERT_EQ(undo.CommandNames(), Strings{"Tolvane: Import project"});
    EXPECT_EQ(Sim::GetParamScriptRuns().runs.size(), 3u);
    for (const Sim::ParamScriptRun& run : Sim::GetParamScriptRuns().runs) EXPECT_EQ(run.flags, 0x10000000u);
    EXPECT_TRUE(Sim::GetParamScriptRuns().runs[0].element == door.record.header.guid);
    EXPECT_TRUE(Sim::GetParamScriptRuns().runs[2].element == table.record.header.guid);
}

TEST_F(ProjectImportTest, OtherPlatformsCreateNoOpeningsOrObjectsButStillLoadTheFolder)
{
    for (const char* platform : {"revit", "allplan"}) {
        SCOPED_TRACE(platform);
        TearDown();
        SetUp();
        Json::Value doc = SmallModel(platform);
        doc["ElementsToCreate"]["Objects"][0]["objectInfo"]["downloadUrl"] = Url("/part/" + std::string(kTablePart) + "/T.gsm");
        const int hits = Hits();
        ProjectImporter importer;
        ASSERT_EQ(importer.ImportProject(doc), Status::OK);
        EXPECT_EQ(HostElements(API_WallID).size(), 1u);
        EXPECT_EQ(HostElements(API_SlabID).size(), 1u);
        EXPECT_EQ(HostElements(API_RoofID).size(), 1u);
        EXPECT_TRUE(HostElements(API_DoorID).empty());
        EXPECT_TRUE(HostElements(API_WindowID).empty());
        EXPECT_TRUE(HostElements(API_ObjectID).empty());
        EXPECT_TRUE(importer.libPartGuids.IsEmpty());
        EXPECT_EQ(Hits(), hits + 1);  // nothing fetched: only this count's own request
        EXPECT_EQ(Only(LogLines(), "Info: Opening", "Info: Object").size(), 0u);
        EXPECT_EQ(Sim::GetLibraryList().listsSet, 1);
        EXPECT_TRUE(Sim::GetParamScriptRuns().runs.empty());
    }
}

TEST_F(ProjectImportTest, FolderListedAlreadyIsReloaded)
{
    ProjectImporter first;
    ASSERT_EQ(first.ImportProject(Document()), Status::OK);
    ProjectImporter second;
    ASSERT_EQ(second.ImportProject(Document()), Status::OK);
    EXPECT_EQ(Sim::GetLibraryList().listsSet, 1);
    EXPECT_EQ(Sim::GetLibraryList().reloads, 1);
}

TEST_F(ProjectImportTest, DownloadedPartIsFoundAndFailedDownloadGives12)
{
    const std::string partGuid = "F00DF00D-1111-2222-3333-444444444444";
    Json::Value doc = Document();
    doc["ElementsToCreate"]["Objects"].append(Object(kTableId, "F00DF00D-1111-2222-3333-444444444444", {1, 1},
                                                      Url("/part/" + partGuid + "/Chair%2001.gsm")));
    ProjectImporter importer;
    ASSERT_EQ(importer.ImportProject(doc), Status::OK);
    ASSERT_EQ(HostElements(API_ObjectID).size(), 1u);
    EXPECT_TRUE(importer.foundLibParts.ContainsKey(GS::Guid(partGuid.c_str())));
    EXPECT_EQ(Content("Chair 01.gsm").rfind("TOLVANE-LIBPART 1", 0), 0u);

    TearDown();
    SetUp();
    Json::Value failing = Document();
    failing["ElementsToCreate"]["Walls"].append(Wall(kWallId, {0, 0}, {6, 0}));
    failing["ElementsToCreate"]["Objects"].append(Object(kTableId, kTablePart, {1, 1}, Url("/status/404/Gone.gsm")));
    ProjectImporter refused;
    EXPECT_EQ(refused.ImportProject(failing), Status::Attribute);
    EXPECT_TRUE(HostElements(API_WallID).empty());
    EXPECT_TRUE(Sim::GetUndo().CommandNames().empty());
}

TEST_F(ProjectImportTest, UrlsOfOnePartAreTakenFromItsFirstElement)
{
    Json::Value doc = Document();
    doc["ElementsToCreate"]["Walls"].append(Wall(kWallId, {0, 0}, {6, 0}));
    doc["ElementsToCreate"]["Openings"].append(
        Opening(kDoorId, API_DoorID, kWallId, kDoorPart, 1.0, Url("/files/First.gsm")));
    doc["ElementsToCreate"]["Openings"].append(
        Opening(kWindowId, API_DoorID, kWallId, kDoorPart, 4.0, Url("/files/Second.gsm")));
    Json::Value noUrl = Object(kTableId, kTablePart, {1, 1});
    doc["ElementsToCreate"]["Objects"].append(noUrl);
    ProjectImporter importer;
    ASSERT_EQ(importer.ImportProject(doc), Status::OK);
    EXPECT_EQ(Entries(), (Strings{"Door 01.gsm", "First.gsm", "Table 01.gsm", "Window 01.gsm"}));
    EXPECT_TRUE(LogHas("Warning: DownloadUrl is empty: 'Part'"));
    EXPECT_TRUE(LogHas(std::string("Error: CollectUrls failed: '") + kTableId + "'"));
    EXPECT_EQ(HostElements(API_DoorID).size(), 2u);
    EXPECT_EQ(HostElements(API_ObjectID).size(), 1u);  // found in the folder all the same
}

// One way to damage the small model, with the error lines it must give in order. The spoil member
// is a plain function pointer, so the lambdas given to it cannot capture anything.
struct ElementFailure {
    const char* name;
    void (*spoil)(Json::Value& doc);
    std::vector<std::string> lines;
};

TEST_F(ProjectImportTest, AFailingElementFailsAloneWithItsLines)
{
    const ElementFailure cases[] = {
        {"slab outline of two points",
         [](Json::Value& d) {
             Json::Value& contour = d["ElementsToCreate"]["Slabs"][0]["placementInfo"]["polygonList"][0];
             contour.resize(2);
         },
         {"Error: The outline cannot be formed: #APIERR_IRREGULARPOLY",
          std::string("Error: Slab creation failed: '") + kSlabId + "'"}},
        {"door in a wall the document lacks",
         [](Json::Value& d) {
             d["ElementsToCreate"]["Openings"][0]["placementInfo"]["hostId"] = "99999999-0000-0000-0000-000000000009";
         },
         {"Error: Missing wall with guid: {99999999-0000-0000-0000-000000000009}",
          std::string("Error: Opening creation failed: '") + kDoorId + "'"}},
        {"door that names no library part (searched as the null GUID)",
         [](Json::Value& d) { d["ElementsToCreate"]["Openings"][0]["objectInfo"].removeMember("archicadId"); },
         {"Error: This guid not found in libray: {00000000-0000-0000-0000-000000000000} 'Part'",
          std::string("Error: Opening creation failed: '") + kDoorId + "'"}},
        {"object of a part the library lacks",
         [](Json::Value& d) {
             d["ElementsToCreate"]["Objects"][0]["objectInfo"]["archicadId"] = "ABABABAB-0000-0000-0000-000000000000";
         },
         {"Error: This guid not found in libray: {ABABABAB-0000-0000-0000-000000000000} 'Part'",
          std::string("Error: Object creation failed: '") + kTableId + "'"}},
    };
    for (const ElementFailure& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Json::Value doc = SmallModel();
        c.spoil(doc);
        ProjectImporter importer;
        ASSERT_EQ(importer.ImportProject(doc), Status::OK);
        const Strings errors = Only(LogLines(), "Error: ", "Error: ");
        EXPECT_EQ(errors, c.lines);
        // Every other element is there.
        EXPECT_EQ(Only(LogLines(), "Info: ", "Info: ").size(), 5u);
    }
}

Json::Value MetaItem(const char* name, int valueType, const char* text)
{
    Json::Value item;
    item["name"] = name;
    item["valueType"] = valueType;
    item["unitType"] = 0;
    item["integerValue"] = 0;
    item["doubleValue"] = 0.0;
    item["stringValue"] = text;
    return item;
}

TEST_F(ProjectImportTest, WallWhoseMetaWriteFailedStillHoldsItsDoors)
{
    // Without the property group no item can be stored: the wall says so, and keeps its doors.
    Json::Value doc = SmallModel();
    doc["ElementsToCreate"]["Walls"][0]["metaInfo"].append(MetaItem("Fire rating", 3, "EI 60"));
    Calls().FailOn("ACAPI_Property_GetPropertyGroups", APIERR_GENERAL, 0);
    ProjectImporter importer;
    ASSERT_EQ(importer.ImportProject(doc), Status::OK);
    EXPECT_TRUE(LogHas(std::string("Info: Wall creation success: '") + kWallId + "'"));
    EXPECT_TRUE(LogHas(std::string("Error: Cannot set wall meta information: '") + kWallId + "' #APIERR_GENERAL"));
    EXPECT_EQ(HostElements(API_DoorID).size(), 1u);
    EXPECT_EQ(HostElements(API_WindowID).size(), 1u);
    EXPECT_TRUE(importer.existing.walls.ContainsKey(GS::UniString(kWallId)));
}

TEST_F(ProjectImportTest, AFailedMetaItemFailsItselfNotItsElement)
{
    // Each element of one kind with a bad item among good ones, sent as a peer sends it.
    Json::Value request = SmallModel();
    request["verb"] = "LOAD-PROJECT";
    Json::Value& create = request["ElementsToCreate"];
    for (Json::Value* element : {&create["Walls"][0], &create["Slabs"][0], &create["Roofs"][0],
                                 &create["Openings"][0], &create["Objects"][0]}) {
        (*element)["metaInfo"].append(MetaItem("Unknown kind", 9, ""));
        (*element)["metaInfo"].append(MetaItem("Fire rating", 3, "EI 60"));
    }
    Calls().FailOn("ACAPI_Property_CreatePropertyDefinition", APIERR_GENERAL, 1);  // the first definition only
    unsigned status = 99;
    EXPECT_EQ(Send(request, &status), "");
    EXPECT_EQ(status, 0u);
    for (const auto& [kind, bimId] : std::vector<std::pair<std::string, std::string>>{
             {"Wall", kWallId}, {"Slab", kSlabId}, {"Roof", kRoofId}, {"Opening", kDoorId}, {"Object", kTableId}}) {
        EXPECT_TRUE(ShownLogHas("Info: " + kind + " creation success: '" + bimId + "'")) << kind;
        EXPECT_FALSE(ShownLogHas("Error: " + kind + " creation failed: '" + bimId + "'")) << kind;
    }
    EXPECT_TRUE(ShownLogHas("Error: Invalid MetaInfo Type: 9"));
    EXPECT_TRUE(ShownLogHas("Error: ACAPI_Property_CreatePropertyDefinition: 'Fire rating' #APIERR_GENERAL"));
    EXPECT_FALSE(ShownLogHas(std::string("Error: Cannot set wall meta information: '") + kWallId + "' #APIERR_GENERAL"));
    // The good item reached every element but the wall, whose definition the host refused.
    Bim::MetaInfoList slabMeta;
    ASSERT_EQ(GetElementMetaInfo(HostElements(API_SlabID)[0]->record.header.guid, slabMeta), NoError);
    ASSERT_EQ(slabMeta.GetSize(), 1u);
    EXPECT_EQ(slabMeta[0].stringValue, GS::UniString("EI 60", GS::CC_UTF8));
}

TEST_F(ProjectImportTest, UnreadableDocumentEndsBeforeAnyElement)
{
    Json::Value doc = SmallModel();
    doc["ElementsToCreate"]["Walls"][0]["placementInfo"].removeMember("height");
    ProjectImporter importer;
    EXPECT_EQ(importer.ImportProject(doc), Status::JsonFormat);
    EXPECT_TRUE(LogHas("Error: Json in load."));
    EXPECT_TRUE(Elements().All().empty());
}

TEST_F(ProjectImportTest, LoadAndUpdateRequestsRunTheImporter)
{
    Json::Value request = SmallModel();
    request["verb"] = "LOAD-PROJECT";
    // The starting value 99 is neither result expected here, so the 0 below must have been written
    // by the request.
    unsigned status = 99;
    // The request is the project document itself with a "verb" added at its top level. Success
    // answers with an empty text and status 0.
    EXPECT_EQ(Request(Json::FastWriter().write(request), &status), "");
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(HostElements(API_DoorID).size(), 1u);

    Json::Value broken = Document();
    broken["verb"] = "UPDATE-PROJECT";
    // A number where the list of levels belongs makes the document unreadable. The importer's code
    // 6 comes back as the status, and the reply carries the error as JSON.
    broken["Levels"] = 5;
    EXPECT_EQ(Request(Json::FastWriter().write(broken), &status),
              R"({"status":"ERR","message":"json format error"})");
    EXPECT_EQ(status, 6u);
}

}  // namespace
