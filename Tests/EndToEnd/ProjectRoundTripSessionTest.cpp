// The model exchange both ways over the bridge, on each deliverable: the sample
// house exported with GET-PROJECT, that document loaded into a second, empty
// host with LOAD-PROJECT and exported again. Both hosts share one root, so the
// second finds the library parts in the local library folder the export filled.
#include "HostSession.hpp"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kSections[] = {"Walls", "Slabs", "Roofs", "Openings", "Objects"};

Json::Value Parse(const std::string& text)
{
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    Json::CharReaderBuilder builder;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors << text.substr(0, 200);
    return value;
}

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The surfaces travel with capitalised keys but are read in lower camel case,
// colours as {"red", "green", "blue"}: a sender writes them the reader's way.
Json::Value SurfacesAsTheReaderTakesThem(const Json::Value& written)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value& surface : written) {
        Json::Value read(Json::objectValue);
        for (const std::string& key : surface.getMemberNames()) {
            std::string lower = key;
            lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
            Json::Value value = surface[key];
            if (value.isObject()) {
                Json::Value colour(Json::objectValue);
                for (const char* c : {"Red", "Green", "Blue"}) {
                    std::string name = c;
                    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
                    colour[name] = value[c];
                }
                value = colour;
            }
            read[lower] = value;
        }
        out.append(read);
    }
    return out;
}

std::vector<std::string> BimIds(const Json::Value& section)
{
    std::vector<std::string> ids;
    for (const Json::Value& element : section) ids.push_back(element["bimId"].asString());
    return ids;
}

std::vector<std::string> SortedNames(const Json::Value& list, const char* key)
{
    std::vector<std::string> names;
    for (const Json::Value& item : list) names.push_back(item[key].asString());
    std::sort(names.begin(), names.end());
    return names;
}

std::set<std::string> Keys(const Json::Value& object)
{
    const auto names = object.getMemberNames();
    return std::set<std::string>(names.begin(), names.end());
}

class ProjectRoundTripSessionTest : public HostSessionTest {
protected:
    // One host session over the shared root; gives the responses of the reply envelopes.
    std::vector<std::string> Session(const std::string& name, const std::vector<std::string>& requests,
                                     const std::string& extra)
    {
        const std::string requestFile = WriteRequests(name + "-requests.txt", requests);
        const std::string replyFile = dir + "/" + name + "-replies.txt";
        const std::string arguments = "--requests '" + requestFile + "' --reply-out '" + replyFile + "' " + extra;
        const std::string command = HostCommand(arguments, 60, 20000) + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> responses;
        std::ifstream in(replyFile, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) responses.push_back(Parse(line)["response"].asString());
        return responses;
    }

    // The sample house exported in a session of its own, and that export as the
    // LOAD-PROJECT a peer sends back.
    void ExportSampleHouse(Json::Value& exported, Json::Value& load)
    {
        const auto first = Session("export", {R"({"verb":"GET-PROJECT"})"},
                                   std::string("--project '") + TOLVANE_SAMPLES_DIR + "/small-house.json'");
        ASSERT_EQ(first.size(), 1u);
        exported = Parse(first[0]);
        ASSERT_TRUE(exported.isMember("ElementsToCreate")) << first[0].substr(0, 200);

        load = exported;
        load["verb"] = "LOAD-PROJECT";  // the document names the verb it answered
        load["Attributes"]["Surfaces"] = SurfacesAsTheReaderTakesThem(exported["Attributes"]["Surfaces"]);
    }
};

TEST_P(ProjectRoundTripSessionTest, ExportLoadIntoAnEmptyHostExportGivesTheSameModel)
{
    Json::Value exported, load;
    ASSERT_NO_FATAL_FAILURE(ExportSampleHouse(exported, load));
    const auto second = Session("load", {Compact(load), R"({"verb":"GET-PROJECT"})"}, "");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], "");  // LOAD-PROJECT answers success with no document
    const Json::Value again = Parse(second[1]);

    // The same elements in each section, bimIds, types, levels and keys included.
    const std::vector<std::pair<const char*, Json::ArrayIndex>> counts = {
        {"Walls", 8}, {"Slabs", 2}, {"Roofs", 1}, {"Openings", 8}, {"Objects", 4}};
    for (const auto& [section, count] : counts) {
        const Json::Value& before = exported["ElementsToCreate"][section];
        const Json::Value& after = again["ElementsToCreate"][section];
        ASSERT_EQ(before.size(), count) << section;
        EXPECT_EQ(BimIds(after), BimIds(before)) << section;
        for (Json::ArrayIndex i = 0; i < std::min(before.size(), after.size()); ++i) {
            EXPECT_EQ(Keys(after[i]), Keys(before[i])) << section << " " << i;
            EXPECT_EQ(Keys(after[i]["placementInfo"]), Keys(before[i]["placementInfo"])) << section << " " << i;
            EXPECT_EQ(after[i]["type"], before[i]["type"]) << section << " " << i;
            EXPECT_EQ(after[i]["placementInfo"]["levelId"], before[i]["placementInfo"]["levelId"]) << section;
            EXPECT_EQ(after[i]["metaInfo"], before[i]["metaInfo"]) << section << " " << i;
        }
    }
    for (const char* part : {"ElementsToModify", "ElementsToDelete"})
        for (const char* section : kSections) EXPECT_EQ(again[part][section].size(), 0u) << part << section;
    EXPECT_EQ(again["ElementsToCreate"]["Openings"][7]["placementInfo"], exported["ElementsToCreate"]["Openings"][7]["placementInfo"]);

    EXPECT_EQ(Compact(again["Levels"]),
              R"([{"level":0.0,"name":"Ground Floor","uniqueId":0},{"level":3000.0,"name":"Floor 1","uniqueId":1}])");
    EXPECT_EQ(again["Levels"], exported["Levels"]);

    // The same attributes by name. What the format changes on purpose: the empty
    // host numbers the attributes it creates in its own order (every index and
    // every reference to one differs), a created layer gets a new GUID, and the
    // surfaces were sent in the reader's keys; the timestamp is the time of writing.
    const std::vector<std::pair<const char*, const char*>> named = {
        {"BuildingMaterials", "name"}, {"Composites", "name"}, {"Layers", "name"}, {"Patterns", "name"},
        {"Surfaces", "Name"}};
    for (const auto& [kind, key] : named)
        EXPECT_EQ(SortedNames(again["Attributes"][kind], key), SortedNames(exported["Attributes"][kind], key)) << kind;
    EXPECT_EQ(SortedNames(again["Attributes"]["Layers"], "name"),
              (std::vector<std::string>{"Furniture", "Roofs", "Slabs", "Walls"}));
    EXPECT_EQ(SortedNames(again["Attributes"]["BuildingMaterials"], "name").size(), 4u);
    EXPECT_NE(again["timestamp"], Json::Value());
    EXPECT_EQ(again["plainIntelligentObject"], exported["plainIntelligentObject"]);

    // The export filled the local library folder, and the second host created
    // every door, window and object from the parts it found there.
    for (const char* file : {"Tolvane Door.gsm", "Tolvane Window.gsm", "Tolvane Table.gsm", "Tolvane Lamp.gsm"})
        EXPECT_TRUE(fs::is_regular_file(dir + "/root/Documents/Tolvane/" + file)) << file;
    for (const Json::Value& object : again["ElementsToCreate"]["Objects"])
        EXPECT_EQ(object["objectInfo"]["downloadUrl"].asString(), "");
}

TEST_P(ProjectRoundTripSessionTest, TheSameDocumentLoadedThenSentAsAnUpdateDoublesNothing)
{
    Json::Value exported, load;
    ASSERT_NO_FATAL_FAILURE(ExportSampleHouse(exported, load));
    Json::Value update = load;
    update["verb"] = "UPDATE-PROJECT";
    const auto replies =
        Session("twice", {Compact(load), Compact(update), Compact(load), R"({"verb":"GET-PROJECT"})"}, "");
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0], "");
    EXPECT_EQ(replies[1], "");
    EXPECT_EQ(replies[2], "");
    const Json::Value again = Parse(replies[3]);
    for (const char* section : kSections) {
        std::vector<std::string> before = BimIds(exported["ElementsToCreate"][section]);
        std::vector<std::string> after = BimIds(again["ElementsToCreate"][section]);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << section;
    }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, ProjectRoundTripSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
