// A model exported, loaded into an empty host and exported again describes the
// same elements, levels and attributes, bimIds included.
#include "ImportFixture.hpp"

#include "Bim/ProjectCollector.hpp"
#include "Bim/ProjectExport.hpp"
#include "Bim/ProjectImporter.hpp"
#include "Pellam/ConfigFiles.hpp"
#include "Sim/Attributes.hpp"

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

// What the format changes on purpose between two exports: the time of writing.
void DropDeliberateDifferences(Json::Value& doc) { doc.removeMember("timestamp"); }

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
    // The host's first layer, written as "ArchiCAD", came back as the receiving host's first layer.
    EXPECT_EQ(again["Attributes"]["Layers"][0]["index"].asInt(), 1);
    EXPECT_EQ(Sim::GetAttributes().Layers().Count(), 1);
    DropDeliberateDifferences(exported);
    DropDeliberateDifferences(again);
    EXPECT_EQ(exported["ElementsToCreate"], again["ElementsToCreate"]);
    EXPECT_EQ(exported["Levels"], again["Levels"]);
    EXPECT_EQ(exported["Attributes"], again["Attributes"]);
    EXPECT_EQ(exported, again);

}

}  // namespace
