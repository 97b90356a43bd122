// A model exported, loaded into an empty host and exported again describes the
// same elements, levels and attributes, bimIds included.
#include "ImportFixture.hpp"

#include "Bim/ProjectCollector.hpp"
#include "Bim/ProjectExport.hpp"
#include "Bim/ProjectImporter.hpp"
#include "Pellam/ConfigFiles.hpp"

#include <filesystem>

namespace {

using ProjectRoundTripTest = ImportFixture;

// The export copies the library files in use into the user's library folder,
// which outlives the host; it is emptied so later tests find it as they left it.
void RemoveExportedLibraryFiles()
{
    GS::UniString path;
    if (GetLibraryFolderPath(path) != NoError) return;
    std::error_code ec;
    std::filesystem::remove_all(path.ToCStr(GS::CC_UTF8), ec);
}

Json::Value Export()
{
    ProjectCollector collector;
    collector.SetWriteBimIds(true);
    collector.SetCollectAttributes(true);
    collector.SetCollectLibraryFiles(true);
    EXPECT_EQ(collector.Collect(), 0);
    RemoveExportedLibraryFiles();
    Json::Value doc;
    EXPECT_EQ(ExportProjectJson(collector.GetAttributes(), collector.GetStories(), collector.GetElementArrays(), doc), 0);
    return doc;
}

// What the format changes on purpose between two exports:
// - the time of writing;
// - the host's first layer travels as "ArchiCAD" with the null GUID and cannot be
//   changed, so an empty host whose first layer has a name of its own creates an
//   "ArchiCAD" layer (here index 2) and the elements land on it.
void DropDeliberateDifferences(Json::Value& doc)
{
    doc.removeMember("timestamp");
    Json::Value& layers = doc["Attributes"]["Layers"];
    if (layers.size() != 1 || layers[0]["name"].asString() != "ArchiCAD") return;
    const Json::Value created = layers[0]["index"];
    layers[0]["index"] = 1;
    layers[0]["priority"] = 1;
    layers[0]["archicadId"] = "00000000-0000-0000-0000-000000000000";
    for (const char* kind : {"Walls", "Slabs", "Roofs", "Openings", "Objects"})
        for (Json::Value& element : doc["ElementsToCreate"][kind])
            if (element["placementInfo"]["layerIndex"] == created) element["placementInfo"]["layerIndex"] = 1;
}

TEST_F(ProjectRoundTripTest, ExportLoadExportGivesTheSameModel)
{
    ProjectImporter first;
    ASSERT_EQ(first.ImportProject(SmallModel()), 0);
    Json::Value exported = Export();

    TearDown();  // an empty host of its own, with the same library files in its folder
    SetUp();
    ProjectImporter loader;
    ASSERT_EQ(loader.ImportProject(exported), 0);
    Json::Value again = Export();

    ASSERT_EQ(again["ElementsToCreate"]["Walls"].size(), 1u);
    ASSERT_EQ(again["ElementsToCreate"]["Openings"].size(), 2u);
    ASSERT_EQ(again["ElementsToCreate"]["Objects"].size(), 1u);
    // Windows are collected before doors.
    EXPECT_EQ(again["ElementsToCreate"]["Openings"][1]["bimId"].asString(), kDoorId);
    EXPECT_EQ(again["ElementsToCreate"]["Openings"][1]["placementInfo"]["revealDepth"].asDouble(), 50.0);
    EXPECT_EQ(again["Attributes"]["Layers"][0]["index"].asInt(), 2);
    DropDeliberateDifferences(exported);
    DropDeliberateDifferences(again);
    EXPECT_EQ(exported["ElementsToCreate"], again["ElementsToCreate"]);
    EXPECT_EQ(exported["Levels"], again["Levels"]);
    EXPECT_EQ(exported["Attributes"], again["Attributes"]);
    EXPECT_EQ(exported, again);

}

}  // namespace
