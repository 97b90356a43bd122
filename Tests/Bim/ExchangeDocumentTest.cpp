// The exchange document as a whole: header and time stamp, levels, the export
// of a model and reading it back, and the order of the reading steps.
#include "Bim/BimProject.hpp"
#include "Bim/ProjectExport.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/JsonEquivalent.hpp"
#include "Support/LogText.hpp"

#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

// A piece of a document without the outer braces: Document adds those around the joined pieces.
// The attributes have to be there even when empty, because reading a document without them gives
// 6.
const char kEmptyAttributes[] =
    R"("Attributes": {"Patterns": [], "Surfaces": [], "BuildingMaterials": [], "Composites": [], "Layers": []})";
const char kHeader[] = R"("plainIntelligentObject": {"platform": "archicad", "lang": "en", "version": "2.03"})";

class ExchangeDocumentTest : public AddonFixture {
protected:
    std::vector<std::string> LogLines() const { return LogText::Lines(); }
};

Json::Value Document(const std::string& members) { return ParseJson("{" + members + "}"); }

std::string Text(const GS::UniString& s) { return s.ToCStr(GS::CC_UTF8); }

TEST_F(ExchangeDocumentTest, PlatformNames)
{
    // Numbers 1 to 3 have names. Both 0 and the first number past the end, 4, give "unknown".
    const char* const written[] = {"unknown", "archicad", "revit", "allplan", "unknown"};
    for (UInt32 platform = 0; platform < 5; ++platform) {
        Bim::ExchangeHeader header;
        header.platform = platform;
        EXPECT_STREQ(header.GetPlatformName(), written[platform]);
    }
    struct Case {
        const char* name;
        UInt32 platform;
    };
    // Case does not matter, but the whole name must match: a trailing blank or one extra letter
    // gives 0.
    const Case cases[] = {{"archicad", 1}, {"ArchiCAD", 1}, {"REVIT", 2}, {"Allplan", 3}, {"unknown", 0},
                          {"", 0},         {"archicad ", 0}, {"revitt", 0}};
    for (const Case& c : cases) {
        Bim::ExchangeHeader header;
        // Starting from a known platform shows that a name which is not recognised resets the
        // number to 0 and does not just leave it as it was.
        header.platform = 2;
        header.SetPlatformByName(GS::UniString(c.name));
        EXPECT_EQ(header.platform, c.platform) << c.name;
    }
}

TEST_F(ExchangeDocumentTest, HeaderReading)
{
    struct Case {
        const char* root;
        Int32 result;
        UInt32 platform;
        const char* version;
        const char* lang;
        const char* timestamp;
    };
    const Case cases[] = {
        {R"({"timestamp": "t1", "plainIntelligentObject": {"platform": "ArchiCAD", "lang": "de", "version": "9.9"}})",
         0, 1, "9.9", "de", "t1"},
        {R"({"plainIntelligentObject": {"platform": "revit"}})", 0, 2, "", "", ""},
        {R"({"timestamp": 5, "plainIntelligentObject": {"platform": "allplan", "version": 2.03}})", 0, 3, "", "", ""},
        {R"({"plainIntelligentObject": {"platform": "unknown"}})", 6, 0, "", "", ""},
        {R"({"plainIntelligentObject": {"platform": ""}})", 6, 0, "", "", ""},
        {R"({"plainIntelligentObject": {"lang": "en"}})", 6, 0, "", "en", ""},
        {R"({"plainIntelligentObject": {"platform": 1}})", 6, 0, "", "", ""},
        {R"({"plainIntelligentObject": ["archicad"]})", 6, 0, "", "", ""},
        {R"({"timestamp": "t2"})", 6, 0, "", "", "t2"},
        {R"([{"plainIntelligentObject": {"platform": "archicad"}}])", 6, 0, "", "", ""},
        {"null", 6, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        Bim::ExchangeHeader header;
        EXPECT_EQ(header.FromJson(ParseJson(c.root)).Code(), c.result) << c.root;
        EXPECT_EQ(header.platform, c.platform) << c.root;
        EXPECT_EQ(Text(header.version), c.version) << c.root;
        EXPECT_EQ(Text(header.lang), c.lang) << c.root;
        EXPECT_EQ(Text(header.timestamp), c.timestamp) << c.root;
    }
}

TEST_F(ExchangeDocumentTest, TimeStampsAreUniversalTimeWithThreeDigitMilliseconds)
{
    struct Case {
        Int64 milliseconds;
        const char* text;
    };
    // Milliseconds are padded to three digits, so 7 ends in .007. A time before the epoch has to
    // round down: -1 is second -1 plus 999 milliseconds, which gives 23:59:59.999 of the day
    // before. Rounding towards zero would give second 0 and a negative rest. The fourth value
    // falls on a leap day.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {7, "1970-01-01T00:00:00.007Z"},
        {1700000000007, "2023-11-14T22:13:20.007Z"},
        {951782400050, "2000-02-29T00:00:00.050Z"},
        {1735689599999, "2024-12-31T23:59:59.999Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTimeStamp(c.milliseconds), c.text);

    const auto now = [] {
        return FormatTimeStamp(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
    };
    // The stamp cannot be known in advance, so it is held between one reading of the clock before
    // the call and one after it.
    const std::string before = now();
    const std::string stamp = GetTimeStampString().ToCStr();
    const std::string after = now();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << stamp;
    EXPECT_LE(before, stamp);  // the same form sorts by time
    EXPECT_LE(stamp, after);
}

TEST_F(ExchangeDocumentTest, HeaderForExport)
{
    Bim::ExchangeHeader header;
    header.InitForExport();
    EXPECT_EQ(header.platform, 1u);
    EXPECT_EQ(Text(header.lang), "en");
    EXPECT_EQ(Text(header.version), "2.03");
    EXPECT_STREQ(GetExchangeVersion(), "2.03");
    Json::Value root;
    header.ToJson(root);
    EXPECT_EQ(root["plainIntelligentObject"], ParseJson(R"({"platform": "archicad", "lang": "en", "version": "2.03"})"));
    EXPECT_EQ(root["timestamp"].asString(), Text(header.timestamp));
    Bim::ExchangeHeader back;
    EXPECT_EQ(back.FromJson(root), Status::OK);
    EXPECT_EQ(back.platform, 1u);
}

TEST_F(ExchangeDocumentTest, Levels)
{
    Bim::BimStory story;
    story.SetName(u8"Erdgescho\u00df", true);
    story.SetUniqueId(-1);
    story.SetLevel(-3.0);
    EXPECT_TRUE(story.HasName());
    EXPECT_EQ(WriteJson(story.ToJson()), "{\"level\":-3000.0,\"name\":\"Erdgescho\\u00df\",\"uniqueId\":-1}\n");

    struct Case {
        const char* level;
        Int32 result;
        Int16 uniqueId;
        double metres;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {R"({"name": "OG 1", "uniqueId": 1, "level": 3000})", 0, 1, 3.0, "OG 1", nullptr},
        {R"({"name": "UG", "uniqueId": -1, "level": -2750.5})", 0, -1, -2.7505, "UG", nullptr},
        {R"({"name": "wrapped", "uniqueId": 70000, "level": 0})", 0, 4464, 0.0, "wrapped", nullptr},
        {R"({"uniqueId": 2, "level": 6000})", 6, 2, 6.0, "",
         "Error: name parameter in json object is malformed, it should be string."},
        {R"({"name": "x", "level": 6000})", 6, 0, 0.0, "",
         "Error: uniqueId parameter in json object is malformed, it should be an integer."},
        {R"({"name": "x", "uniqueId": 2, "level": "6000"})", 6, 2, 0.0, "",
         "Error: level parameter in json object is malformed, it should be a real number."},
        {"7", 6, 0, 0.0, "", nullptr},
    };
    for (const Case& c : cases) {
        Bim::BimStory read;
        Out().Clear();
        EXPECT_EQ(read.FromJson(ParseJson(c.level)).Code(), c.result) << c.level;
        EXPECT_EQ(read.GetUniqueId(), c.uniqueId) << c.level;
        EXPECT_DOUBLE_EQ(read.GetLevel(), c.metres) << c.level;
        EXPECT_EQ(Text(read.GetName()), c.name) << c.level;
        EXPECT_FALSE(read.HasName());
        if (c.line != nullptr) {
            EXPECT_TRUE(Out().ReportContains(c.line)) << Out().ReportText();
        }
    }
}

// A small model: two stories and one or two records of every kind, one wall without a bimId.
struct Model {
    Model()
    {
        Bim::BimStory ground;
        ground.SetName("Ground", true);
        Bim::BimStory upper;
        upper.SetName("Upper", true);
        upper.SetUniqueId(1);
        upper.SetLevel(3.2);
        stories.Push(ground);
        stories.Push(upper);

        // The bimIds are not in ascending order and the middle one is missing, so the tests can
        // see that the export keeps the order of the array and leaves out just that wall.
        for (const char* id : {"00000000-0000-4000-8000-000000000002", "", "00000000-0000-4000-8000-000000000001"}) {
            Bim::BimElementWall wall;
            wall.head.typeID = API_WallID;
            // The number of walls already pushed gives the last digit, so the wall without a
            // bimId, the second, gets a guid ending in 1. The export names it by that guid in its
            // warning.
            wall.head.guid = GSGuid2APIGuid(GS::Guid("AAAAAAAA-0000-4000-8000-00000000000" +
                                                     std::to_string(elements.walls.GetSize())));
            wall.bimId = GS::Guid(id);
            wall.placement.height = 3.0;
            wall.placement.refLine[1] = API_Coord{4.0, 0.0};
            elements.walls.Push(wall);
        }
        Bim::BimElementSlab slab;
        slab.head.typeID = API_SlabID;
        slab.bimId = GS::Guid("00000000-0000-4000-8000-000000000003");
        slab.placement.thickness = 0.25;
        GS::Array<Bim::BimPolySegment> contour;
        // A triangle with sides of 4 and 3 metres. The first point is repeated at the end to close
        // the contour, hence four entries for three corners. The slab and the roof both use it.
        for (auto p : {API_Coord{0, 0}, API_Coord{4, 0}, API_Coord{4, 3}, API_Coord{0, 0}}) {
            Bim::BimPolySegment s;
            s.x = p.x;
            s.y = p.y;
            contour.Push(s);
        }
        slab.placement.polygonList.Push(contour);
        elements.slabs.Push(slab);
        Bim::BimElementRoof roof;
        roof.head.typeID = API_RoofID;
        // The index of the story "Upper", whose uniqueId is 1. The export writes it as the levelId
        // of the roof.
        roof.head.floorInd = 1;
        roof.bimId = GS::Guid("00000000-0000-4000-8000-000000000004");
        roof.placement.polygonList.Push(contour);
        elements.roofs.Push(roof);
        Bim::BimElementOpening door;
        door.head.typeID = API_DoorID;
        door.bimId = GS::Guid("00000000-0000-4000-8000-000000000005");
        // This is the third wall of the list, which has a bimId and is therefore exported along
        // with the door.
        door.placement.hostWall.bimId = GS::Guid("00000000-0000-4000-8000-000000000001");
        door.placement.objectInfo.docuName = GS::UniString("Door 1");
        door.placement.objectInfo.libPartGuid = GS::Guid("BBBBBBBB-0000-4000-8000-000000000001");
        elements.openings.Push(door);
        Bim::BimElementObject lamp;
        lamp.head.typeID = API_LampID;
        lamp.bimId = GS::Guid("00000000-0000-4000-8000-000000000006");
        lamp.placement.objectInfo.docuName = GS::UniString("Lamp 1");
        lamp.placement.objectInfo.libPartGuid = GS::Guid("BBBBBBBB-0000-4000-8000-000000000002");
        elements.objects.Push(lamp);
    }
    GS::Array<Bim::BimStory> stories;
    ElementArrays elements;
};

TEST_F(ExchangeDocumentTest, ExportWritesEverySectionInOrder)
{
    Model model;
    AttributeHandler attributes;
    Json::Value root;
    ASSERT_EQ(ExportProjectJson(attributes, model.stories, model.elements, root), Status::OK);

    EXPECT_EQ(root.getMemberNames(),
              (std::vector<std::string>{"Attributes", "ElementsToCreate", "ElementsToDelete", "ElementsToModify",
                                        "Levels", "plainIntelligentObject", "timestamp", "verb"}));
    EXPECT_EQ(root["verb"].asString(), "GET-PROJECT");
    EXPECT_EQ(root["plainIntelligentObject"]["platform"].asString(), "archicad");
    const Json::Value empty = ParseJson(R"({"Walls": [], "Slabs": [], "Roofs": [], "Openings": [], "Objects": []})");
    EXPECT_EQ(root["ElementsToModify"], empty);
    EXPECT_EQ(root["ElementsToDelete"], empty);
    EXPECT_EQ(MakeEmptyElementsJson(), empty);
    EXPECT_EQ(root["Attributes"],
              ParseJson(R"({"Patterns": [], "Surfaces": [], "BuildingMaterials": [], "Composites": [], "Layers": []})"));
    ASSERT_EQ(root["Levels"].size(), 2u);
    EXPECT_TRUE(JsonEquivalent(root["Levels"][1], ParseJson(R"({"name": "Upper", "uniqueId": 1, "level": 3200})")));

    const Json::Value& create = root["ElementsToCreate"];
    ASSERT_EQ(create["Walls"].size(), 2u);  // the wall without a bimId is left out
    EXPECT_EQ(create["Walls"][0]["bimId"].asString(), "00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(create["Walls"][1]["bimId"].asString(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(create["Slabs"][0]["type"].asString(), "Slab");
    EXPECT_EQ(create["Roofs"][0]["placementInfo"]["levelId"].asInt(), 1);
    EXPECT_EQ(create["Openings"][0]["type"].asString(), "Door");
    EXPECT_EQ(create["Openings"][0]["objectInfo"]["name"].asString(), "Door 1");
    EXPECT_EQ(create["Objects"][0]["type"].asString(), "Lamp");

    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Info: Level export success: 'Ground' #0",
                              "Info: Level export success: 'Upper' #1",
                              "Info: Wall export success: '00000000-0000-4000-8000-000000000002'",
                              "Warning: Element without bimId is not exported: 'AAAAAAAA-0000-4000-8000-000000000001'",
                              "Info: Wall export success: '00000000-0000-4000-8000-000000000001'",
                              "Info: Slab export success: '00000000-0000-4000-8000-000000000003'",
                              "Info: Roof export success: '00000000-0000-4000-8000-000000000004'",
                              "Info: Opening export success: '00000000-0000-4000-8000-000000000005'",
                              "Info: Object export success: '00000000-0000-4000-8000-000000000006'",
                          }));
}

TEST_F(ExchangeDocumentTest, ExportReadsBackThroughTheDocumentReader)
{
    Model model;
    AttributeHandler attributes;
    Json::Value root;
    ASSERT_EQ(ExportProjectJson(attributes, model.stories, model.elements, root), Status::OK);
    const std::string text = WriteJson(root);
    EXPECT_EQ(text.find_first_of("\x80\xff"), std::string::npos);

    Bim::BimProject project;
    ASSERT_EQ(project.FromJson(ParseJson(text)), Status::OK) << Out().ReportText();
    EXPECT_EQ(project.header.platform, 1u);
    EXPECT_EQ(Text(project.header.version), "2.03");
    EXPECT_EQ(Text(project.header.timestamp), root["timestamp"].asString());
    ASSERT_EQ(project.levels.GetSize(), 2u);
    EXPECT_EQ(Text(project.levels[0].GetName()), "Ground");
    EXPECT_EQ(project.levels[1].GetUniqueId(), 1);
    EXPECT_DOUBLE_EQ(project.levels[1].GetLevel(), 3.2);

    const ElementArrays& create = project.elementsToCreate;
    ASSERT_EQ(create.walls.GetSize(), 2u);
    EXPECT_EQ(create.walls[0].GetBimId().ToString(), "00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(create.walls[1].GetBimId().ToString(), "00000000-0000-4000-8000-000000000001");
    EXPECT_DOUBLE_EQ(create.walls[1].placement.height, 3.0);
    EXPECT_DOUBLE_EQ(create.walls[1].placement.refLine[1].x, 4.0);
    ASSERT_EQ(create.slabs.GetSize(), 1u);
    EXPECT_DOUBLE_EQ(create.slabs[0].placement.thickness, 0.25);
    EXPECT_EQ(create.slabs[0].placement.polygonList[0].GetSize(), 4u);
    ASSERT_EQ(create.roofs.GetSize(), 1u);
    EXPECT_EQ(create.roofs[0].head.floorInd, 1);
    ASSERT_EQ(create.openings.GetSize(), 1u);
    EXPECT_EQ(create.openings[0].GetElemTypeId(), API_DoorID);
    EXPECT_EQ(create.openings[0].placement.hostWall.bimId.ToString(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(Text(create.openings[0].placement.objectInfo.docuName), "Door 1");
    ASSERT_EQ(create.objects.GetSize(), 1u);
    EXPECT_EQ(create.objects[0].GetElemTypeId(), API_LampID);
    EXPECT_EQ(create.objects[0].placement.objectInfo.libPartGuid.ToString(), "BBBBBBBB-0000-4000-8000-000000000002");
    for (const ElementArrays* none : {&project.elementsToModify, &project.elementsToDelete}) {
        EXPECT_TRUE(none->walls.IsEmpty());
        EXPECT_TRUE(none->slabs.IsEmpty());
        EXPECT_TRUE(none->roofs.IsEmpty());
        EXPECT_TRUE(none->openings.IsEmpty());
        EXPECT_TRUE(none->objects.IsEmpty());
    }
}

// GET-PROJECT writes the document straight to text: it must be the compact writer's
// text of the document as a value, byte for byte, with the same log lines.
TEST_F(ExchangeDocumentTest, TheExportTextIsTheCompactWritersTextOfTheDocument)
{
    Model model;
    // What the small model lacks: a contour without points, parameters of every
    // kind and shape, meta information beyond ASCII.
    model.elements.slabs[0].placement.polygonList.Push(GS::Array<Bim::BimPolySegment>());
    for (const char* item : {R"({"id": "A", "value": 1250.5})", R"({"id": "n", "value": 3})",
                             R"({"id": "flag", "value": true})", u8R"({"id": "téxt", "value": "groß \"q\""})",
                             R"({"id": "rows", "value": [[1.5, 2], [3]]})", R"({"id": "names", "value": [["a", "b"]]})"}) {
        Bim::BimGdlParam param;
        ASSERT_EQ(param.FromJson(ParseJson(item)), Status::OK) << item;
        model.elements.objects[0].placement.objectInfo.params.Add(param.GetName(), param);
    }
    // A host parameter of a type the exchange does not know: written by its name only.
    API_AddParType odd{};
    std::strcpy(odd.name, "odd");
    odd.typeID = static_cast<API_AddParID>(999);
    model.elements.objects[0].placement.objectInfo.params.Add(GS::UniString("odd"), Bim::BimGdlParam(odd));
    Bim::BimMetaInfo info;
    info.name = GS::UniString(u8"Brandschutz \u00fc", GS::CC_UTF8);
    info.valueType = Bim::kMetaInfoString;
    info.stringValue = GS::UniString(u8"EI30 \u20ac\n", GS::CC_UTF8);
    model.elements.walls[0].metaInfo.Push(info);

    AttributeHandler attributes;
    std::string text;
    ASSERT_EQ(ExportProjectText(attributes, model.stories, model.elements, text), Status::OK);
    const std::vector<std::string> textLines = LogLines();
    State().commandLog.Clear();
    Json::Value root;
    ASSERT_EQ(ExportProjectJson(attributes, model.stories, model.elements, root), Status::OK);
    EXPECT_EQ(LogLines(), textLines);
    // Each element's lines come with it, in kind order, though the text has the sections in member order.
    const std::vector<std::string> tail(textLines.end() - 3, textLines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Info: Opening export success: '00000000-0000-4000-8000-000000000005'",
                                              "Error: Unknown value kind of parameter 'odd'",
                                              "Info: Object export success: '00000000-0000-4000-8000-000000000006'"}));

    // The two documents were stamped a moment apart.
    const std::regex stamp(R"("timestamp":"[^"]*")");
    EXPECT_EQ(std::regex_replace(text, stamp, "T"), std::regex_replace(WriteJson(root), stamp, "T"));
    EXPECT_NE(text.find(R"("polygonList":[[{"x":0.0,"y":0.0},{"x":4000.0,"y":0.0},)"), std::string::npos);
    EXPECT_NE(text.find(R"({"x":0.0,"y":0.0}],null])"), std::string::npos);
    EXPECT_NE(text.find(R"({"id":"rows","value":[[1.5,2.0],[3.0]]})"), std::string::npos);
    EXPECT_NE(text.find(R"({"id":"odd"}],"downloadDependencies")"), std::string::npos);
}

TEST_F(ExchangeDocumentTest, ReadingStopsAtTheFirstFailureInStepOrder)
{
    const std::string wall = R"({"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000001"})";
    const std::string fullWall = R"({"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000009",
        "placementInfo": {"levelId": 0, "flipped": false, "height": 3000, "offsetZ": 0, "thickness": 200,
        "refOffset": 0, "refLine": [{"x": 0, "y": 0}, {"x": 1000, "y": 0}], "refLineLoc": "Center",
        "structureType": "Composite", "compositeIndex": 2}})";
    const std::string levels = R"("Levels": [{"name": "G", "uniqueId": 0, "level": 0}])";
    struct Case {
        const char* what;
        std::string members;
        Int32 result;
        bool attributesImported;
        UIndex levels;
        UIndex createWalls, modifyWalls, modifySlabs, deleteWalls;
    };
    const std::string h = std::string(kHeader) + ", ";
    const std::string a = std::string(kEmptyAttributes) + ", ";
    const Case cases[] = {
        {"everything", h + a + levels + R"(, "ElementsToCreate": {"Walls": [)" + fullWall +
                           R"(]}, "ElementsToModify": {"Walls": [)" + wall + R"(]}, "ElementsToDelete": {"Walls": [)" +
                           wall + "]}",
         0, true, 1, 1, 1, 0, 1},
        {"no header", a + levels, 6, false, 0, 0, 0, 0, 0},
        {"no attributes", h + levels, 6, false, 0, 0, 0, 0, 0},
        {"no levels", h + a + R"("ElementsToCreate": {"Walls": [)" + fullWall + "]}", 6, true, 0, 0, 0, 0, 0},
        {"levels not an array", h + a + R"("Levels": {})", 6, true, 0, 0, 0, 0, 0},
        {"a bad level", h + a + R"("Levels": [{"name": "G", "uniqueId": 0, "level": 0}, {"uniqueId": 1}])", 6, true,
         1, 0, 0, 0, 0},
        {"only the levels", h + a + levels, 0, true, 1, 0, 0, 0, 0},
        {"null sections", h + a + levels + R"(, "ElementsToCreate": null, "ElementsToModify": null)", 0, true, 1, 0,
         0, 0, 0},
        {"create needs placements", h + a + levels + R"(, "ElementsToCreate": {"Walls": [)" + wall + "]}", 6, true, 1,
         0, 0, 0, 0},
        {"a section that is no object", h + a + levels + R"(, "ElementsToCreate": [])", 6, true, 1, 0, 0, 0, 0},
        {"a kind that is no array", h + a + levels + R"(, "ElementsToCreate": {"Walls": [)" + fullWall +
                                        R"(]}, "ElementsToModify": {"Walls": [)" + wall +
                                        R"(], "Slabs": {}}, "ElementsToDelete": {"Walls": [)" + wall + "]}",
         6, true, 1, 1, 1, 0, 0},
        {"an unknown type", h + a + levels + R"(, "ElementsToModify": {"Walls": [)" + wall +
                                R"(], "Slabs": [{"type": "Column", "bimId": "00000000-0000-4000-8000-000000000002"}]})",
         6, true, 1, 0, 1, 0, 0},
        {"a door read as a wall", h + a + levels +
                                      R"(, "ElementsToDelete": {"Walls": [{"type": "Door", "bimId": "00000000-0000-4000-8000-000000000002"}]})",
         0, true, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Bim::BimProject project;
        EXPECT_EQ(project.FromJson(Document(c.members)).Code(), c.result) << c.what;
        // The pattern import always maps the sender's -1 to the empty fill.
        EXPECT_EQ(project.attributes.fillMap.ContainsKey(-1), c.attributesImported) << c.what;
        EXPECT_EQ(project.levels.GetSize(), c.levels) << c.what;
        EXPECT_EQ(project.elementsToCreate.walls.GetSize(), c.createWalls) << c.what;
        EXPECT_EQ(project.elementsToModify.walls.GetSize(), c.modifyWalls) << c.what;
        EXPECT_EQ(project.elementsToModify.slabs.GetSize(), c.modifySlabs) << c.what;
        EXPECT_EQ(project.elementsToDelete.walls.GetSize(), c.deleteWalls) << c.what;
    }
}

TEST_F(ExchangeDocumentTest, OnlyRecordsToModifyKeepTheirElementObject)
{
    const std::string modified = R"({"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000001",
        "placementInfo": {"height": 3200}})";
    const std::string deleted = R"({"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000002"})";
    const std::string created = R"({"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000009",
        "placementInfo": {"levelId": 0, "flipped": false, "height": 3000, "offsetZ": 0, "thickness": 200,
        "refOffset": 0, "refLine": [{"x": 0, "y": 0}, {"x": 1000, "y": 0}], "refLineLoc": "Center",
        "structureType": "Composite", "compositeIndex": 2}})";
    const Json::Value document = Document(std::string(kHeader) + ", " + kEmptyAttributes +
                                          R"(, "Levels": [{"name": "G", "uniqueId": 0, "level": 0}],
        "ElementsToCreate": {"Walls": [)" + created + R"(]}, "ElementsToModify": {"Walls": [)" + modified +
                                          R"(]}, "ElementsToDelete": {"Walls": [)" + deleted + "]}");

    // Read from a document the caller keeps (copied, left as it was) and from one handed over.
    Bim::BimProject kept, taken;
    ASSERT_EQ(kept.FromJson(document), Status::OK);
    Json::Value handedOver = document;
    ASSERT_EQ(taken.FromJson(std::move(handedOver)), Status::OK);
    EXPECT_EQ(document["ElementsToModify"]["Walls"][0], ParseJson(modified));
    for (const Bim::BimProject* project : {&kept, &taken}) {
        ASSERT_EQ(project->elementsToModify.walls.GetSize(), 1u);
        EXPECT_EQ(project->elementsToModify.walls[0].GetSourceJson(), ParseJson(modified));
        EXPECT_DOUBLE_EQ(project->elementsToModify.walls[0].placement.height, 3.2);
        ASSERT_EQ(project->elementsToCreate.walls.GetSize(), 1u);
        EXPECT_TRUE(project->elementsToCreate.walls[0].GetSourceJson().isNull());
        ASSERT_EQ(project->elementsToDelete.walls.GetSize(), 1u);
        EXPECT_TRUE(project->elementsToDelete.walls[0].GetSourceJson().isNull());
    }

    // A document handed over that is no object fails as the kept one does.
    Bim::BimProject array;
    EXPECT_EQ(array.FromJson(Json::Value(Json::arrayValue)), Status::JsonFormat);
}

TEST_F(ExchangeDocumentTest, KindsAreReadInSectionOrder)
{
    // Each kind's first element is refused in turn; the kinds before it are read.
    const char* const kinds[] = {"Walls", "Slabs", "Roofs", "Openings", "Objects"};
    const char* const types[] = {"Wall", "Slab", "Roof", "Window", "Object"};
    for (int refused = 0; refused < 5; ++refused) {
        Json::Value section(Json::objectValue);
        for (int k = 0; k < 5; ++k) {
            Json::Value element(Json::objectValue);
            element["type"] = types[k];
            element["bimId"] = k == refused ? "" : "00000000-0000-4000-8000-00000000000" + std::to_string(k + 1);
            section[kinds[k]].append(element);
        }
        ElementArrays target;
        EXPECT_EQ(ReadElementsSection(section, target, false), Status::JsonFormat) << kinds[refused];
        const UIndex read[] = {target.walls.GetSize(), target.slabs.GetSize(), target.roofs.GetSize(),
                               target.openings.GetSize(), target.objects.GetSize()};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(read[k], k < refused ? 1u : 0u) << kinds[refused] << " " << kinds[k];
    }
}

TEST_F(ExchangeDocumentTest, ElementsToDeleteNeedOnlyTypeAndBimId)
{
    const std::string elements = R"({"Walls": [{"type": "Wall", "bimId": "00000000-0000-4000-8000-000000000001"}],
        "Openings": [{"type": "Window", "bimId": "00000000-0000-4000-8000-000000000002"}]})";
    ElementArrays loose;
    EXPECT_EQ(ReadElementsSection(ParseJson(elements), loose, false), Status::OK);
    EXPECT_EQ(loose.walls.GetSize(), 1u);
    EXPECT_EQ(loose.openings.GetSize(), 1u);
    EXPECT_TRUE(loose.openings[0].placement.hostWall.bimId.IsNull());
    ElementArrays strict;
    EXPECT_EQ(ReadElementsSection(ParseJson(elements), strict, true), Status::JsonFormat);
}

}  // namespace
