// The round trip as the demo runs it, on each deliverable: a project exported
// with GET-PROJECT, the document loaded into a second, empty host of the same
// root with LOAD-PROJECT and exported again, and scripts/roundtrip.py comparing
// every element's placement and parameters. Run for the sample house and for a
// house that adds what an export must leave out or carry over with care: a
// curved wall holding a door, elements on the host's first layer, a fill
// parameter naming the empty fill, and the table's array parameter.
#include "HostSession.hpp"

#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json::Value Parse(const std::string& text)
{
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    Json::CharReaderBuilder builder;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors << text.substr(0, 200);
    return value;
}

void WriteJsonFile(const std::string& path, const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::ofstream(path, std::ios::binary) << Json::writeString(builder, value);
}

Json::Value* FindByGuid(Json::Value& elements, const char* guid)
{
    for (Json::Value& e : elements)
        if (e["guid"].asString() == guid) return &e;
    return nullptr;
}

constexpr const char* kCurvedWall = "C0C0C0C0-0000-4000-8000-000000000001";
constexpr const char* kCurvedDoor = "C0C0C0C0-0000-4000-8000-000000000002";

// The sample house with a curved wall holding a door, the first floor's slab and
// the first table on the host's first layer, and the lamps' shade fill naming the
// empty fill (fill 2 of the sample).
Json::Value CurvedHouse()
{
    Json::Value project = Parse(ReadAll(std::string(TOLVANE_SAMPLES_DIR) + "/small-house.json"));
    Json::Value& elements = project["elements"];
    Json::Value wall = *FindByGuid(elements, "DC9EBA63-8768-4D78-9901-6341FDB36120");
    wall["guid"] = kCurvedWall;
    wall["wall"]["angle"] = 0.8;
    wall["wall"]["begC"][1] = -6.0;
    wall["wall"]["endC"][1] = -6.0;
    wall.removeMember("properties");
    Json::Value door = *FindByGuid(elements, "73331C21-A5C2-4706-A16A-27E69B8055A9");
    door["guid"] = kCurvedDoor;
    door["opening"]["owner"] = kCurvedWall;
    elements.append(wall);
    elements.append(door);
    bool firstTable = true;
    for (Json::Value& e : elements) {
        const std::string type = e["type"].asString();
        if (type == "slab" && e["story"].asInt() == 0) e["layer"] = 1;
        if (type == "object" && firstTable) {
            e["layer"] = 1;
            firstTable = false;
        }
        if (type == "lamp")
            for (Json::Value& p : e["params"])
                if (p["name"].asString() == "shade_fill") p["value"] = 2.0;
    }
    return project;
}

class RoundTripScriptSessionTest : public HostSessionTest {
protected:
    // Exports the project, loads the document into an empty host of the same root,
    // exports again and lets the script compare; gives the script's output.
    std::string RoundTrip(const std::string& project, int& scriptExit)
    {
        const std::string root = "--root '" + dir + "/root' ";
        const std::string exportRequests = WriteRequests("export.txt", {R"({"verb":"GET-PROJECT"})"});
        exportLog = RunHost("--requests '" + exportRequests + "' --reply-out '" + dir + "/export-replies.txt' " +
                            "--project '" + project + "'");
        const Json::Value envelope = Parse(ReadAll(dir + "/export-replies.txt"));
        exported = Parse(envelope["response"].asString());
        WriteJsonFile(dir + "/export.json", exported);

        const std::string script = std::string("python3 '") + TOLVANE_SCRIPTS_DIR + "/roundtrip.py' ";
        EXPECT_EQ(std::system((script + "request '" + dir + "/export.json' '" + dir + "/load.txt'").c_str()), 0);
        loadLog = RunHost("--requests '" + dir + "/load.txt' --reply-out '" + dir + "/load-replies.txt'");
        const std::string compare = script + "compare '" + dir + "/export.json' '" + dir + "/load-replies.txt' '" +
                                    dir + "/again.json' 2>&1";
        const std::string out = RunCommand(compare, &scriptExit);
        again = Parse(ReadAll(dir + "/again.json"));
        return out;
    }

    std::string exportLog, loadLog;
    Json::Value exported, again;
};

TEST_P(RoundTripScriptSessionTest, TheSampleHouseComesBackTheSame)
{
    int code = -1;
    const std::string out = RoundTrip(std::string(TOLVANE_SAMPLES_DIR) + "/small-house.json", code);
    EXPECT_EQ(code, 0) << out << loadLog;
    EXPECT_NE(out.find("the two documents describe the same model"), std::string::npos) << out;
    // The table's array parameter is there both times (by the attributes' names in the script).
    for (const Json::Value* doc : {&exported, &again}) {
        const Json::Value& table = (*doc)["ElementsToCreate"]["Objects"][0]["objectInfo"]["attributeList"];
        ASSERT_EQ(table.size(), 4u) << table;
        EXPECT_EQ(table[3]["id"].asString(), "leg_mats");
        EXPECT_EQ(table[3]["value"].size(), 2u);
    }
}

TEST_P(RoundTripScriptSessionTest, ACurvedWallsDoorLayerOneAndTheEmptyFillComeBackTheSame)
{
    const std::string project = dir + "/curved-house.json";
    WriteJsonFile(project, CurvedHouse());
    int code = -1;
    const std::string out = RoundTrip(project, code);
    EXPECT_EQ(code, 0) << out << loadLog;
    EXPECT_NE(out.find("the two documents describe the same model"), std::string::npos) << out;

    // The door of the curved wall is left out with its lines; no opening has a null hostId.
    EXPECT_NE(exportLog.find(std::string("Error: Not found BimApiGuid pair: ") + kCurvedWall), std::string::npos)
        << exportLog;
    EXPECT_NE(exportLog.find(std::string("Warning: Opening is not exported, its host wall is not in the export "
                                         "(the wall is left out): '") +
                             kCurvedDoor + "'"),
              std::string::npos);
    EXPECT_EQ(exported["ElementsToCreate"]["Openings"].size(), 8u);
    for (const Json::Value& opening : exported["ElementsToCreate"]["Openings"])
        EXPECT_NE(opening["placementInfo"]["hostId"].asString(), "00000000-0000-0000-0000-000000000000");

    // Layer 1 is the receiving host's first layer: no "ArchiCAD" layer is made and
    // its elements stay on layer 1.
    EXPECT_EQ(loadLog.find("Layer import success: 'ArchiCAD'"), std::string::npos) << loadLog;
    EXPECT_EQ(again["ElementsToCreate"]["Slabs"][0]["placementInfo"]["layerIndex"].asInt(), 1);
    EXPECT_EQ(again["ElementsToCreate"]["Objects"][0]["placementInfo"]["layerIndex"].asInt(), 1);

    // The lamps' fill parameter names the empty fill: -1 both times.
    for (const Json::Value* doc : {&exported, &again})
        for (const Json::Value& object : (*doc)["ElementsToCreate"]["Objects"]) {
            if (object["type"].asString() != "Lamp") continue;
            for (const Json::Value& p : object["objectInfo"]["attributeList"]) {
                if (p["id"].asString() == "shade_fill") {
                    EXPECT_EQ(p["value"].asInt(), -1) << object;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, RoundTripScriptSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
