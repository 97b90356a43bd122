// The GET-PROJECT document of a small project, member for member: the attribute
// sections of what the elements use, the levels, every element kind with its
// keys in millimetres and degrees, the empty modify and delete sections, and the header.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/ParamLists.hpp"
#include "Support/ExportFixture.hpp"
#include "Support/JsonEquivalent.hpp"

#include <regex>

namespace {

// Hand-written from the fixture: the wall (0,0)-(6,0), 3 m high, 0.3 m thick, its
// reference side painted; its window at 4 m (1.2 x 1.5 m, sill 0.9 m) and door at
// 1 m (0.9 x 2.1 m), reveal depth 0.1 m; the 6 x 4 m slab, 0.2 m, with its
// 1 x 1 m hole; the roof over it on story 1 sloped 30 degrees; the chair at (1,2)
// with a 0.45 m width and a surface parameter; the lamp at (4,2).
const char kExpected[] = R"JSON(
{
  "Attributes": {
    "BuildingMaterials": [
      {"connectionPriority":0,"cutPatternBackgroundColor":{"blue":255,"green":255,"red":255,"type":"TRANSPARENT"},"cutPatternID":0,"cutPatternOrientation":"PROJECTORIGIN","cutPatternPenColor":{"blue":0,"green":0,"red":0,"type":"NORMAL"},"density":2400.0,"description":"","embodiedCarbon":0.0,"embodiedEnergy":0.0,"heatCapacity":0.0,"id":"BM-01","index":1,"manufacturer":"","name":"Concrete","surfaceIndex":0,"thermalConductivity":0.0}
    ],
    "Composites": [],
    "Layers": [
      {"archicadId":"00000000-0000-0000-0000-000000000000","index":1,"name":"ArchiCAD","priority":1}
    ],
    "Patterns": [],
    "Surfaces": [
      {"AmbientReflection":50,"DiffuseReflection":50,"EmissionAttenuation":0,"EmissionColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"Name":"White Paint","Shine":0,"SpecularColor":{"Blue":255,"Green":255,"Red":255,"Type":"NORMAL"},"SpecularReflection":0,"SurfaceColor":{"Blue":204,"Green":204,"Red":204,"Type":"NORMAL"},"SurfacePatternID":-1,"Transparency":0,"TransparencyAttenuation":0,"index":1}
    ]
  },
  "ElementsToCreate": {
    "Objects": [
      {"bimId":"0A000000-0000-4000-8000-000000000006","metaInfo":[],"objectInfo":{"archicadId":"11111111-0000-4000-8000-000000000003","attributeList":[{"id":"A","value":450.0},{"id":"seatMat","value":1}],"downloadDependencies":[],"downloadUrl":"","name":"Chair 01","parent":"General GDL Object"},"placementInfo":{"layerIndex":1,"levelId":0,"location":{"x":1000.0,"y":2000.0,"z":0.0},"reflected":false,"rotationZ":0.0},"type":"Object"},
      {"bimId":"0A000000-0000-4000-8000-000000000007","metaInfo":[],"objectInfo":{"archicadId":"11111111-0000-4000-8000-000000000004","attributeList":null,"downloadDependencies":[],"downloadUrl":"","name":"Lamp 01","parent":"General GDL Object"},"placementInfo":{"layerIndex":1,"levelId":0,"location":{"x":4000.0,"y":2000.0,"z":0.0},"reflected":false,"rotationZ":0.0},"type":"Lamp"}
    ],
    "Openings": [
      {"bimId":"0A000000-0000-4000-8000-000000000003","metaInfo":[],"objectInfo":{"archicadId":"11111111-0000-4000-8000-000000000001","attributeList":null,"downloadDependencies":[],"downloadUrl":"","name":"Window 01","parent":""},"placementInfo":{"faceFlipped":true,"handFlipped":true,"height":1500.0,"hostId":"0A000000-0000-4000-8000-000000000001","hostLocation":4000.0,"layerIndex":1,"levelId":0,"revealDepth":100.0,"sillHeight":900.0,"width":1200.0},"type":"Window"},
      {"bimId":"0A000000-0000-4000-8000-000000000002","metaInfo":[],"objectInfo":{"archicadId":"11111111-0000-4000-8000-000000000002","attributeList":null,"downloadDependencies":[],"downloadUrl":"","name":"Door 01","parent":""},"placementInfo":{"faceFlipped":true,"handFlipped":true,"height":2100.0,"hostId":"0A000000-0000-4000-8000-000000000001","hostLocation":1000.0,"layerIndex":1,"levelId":0,"revealDepth":100.0,"sillHeight":0.0,"width":900.0},"type":"Door"}
    ],
    "Roofs": [
      {"bimId":"0A000000-0000-4000-8000-000000000005","metaInfo":[],"placementInfo":{"angle":30.0,"baseLine":[{"x":0.0,"y":0.0},{"x":6000.0,"y":0.0}],"botMat":-1,"buildingMaterialIndex":1,"compositeIndex":-1,"layerIndex":1,"levelId":1,"offsetZ":0.0,"polygonList":[[{"x":0.0,"y":0.0},{"x":6000.0,"y":0.0},{"x":6000.0,"y":4000.0},{"x":0.0,"y":4000.0},{"x":0.0,"y":0.0}]],"sideMat":-1,"structureType":"BuildingMaterial","thickness":200.0,"topMat":-1},"type":"Roof"}
    ],
    "Slabs": [
      {"bimId":"0A000000-0000-4000-8000-000000000004","metaInfo":[],"placementInfo":{"botMat":-1,"buildingMaterialIndex":1,"compositeIndex":-1,"layerIndex":1,"levelId":0,"offsetZ":0.0,"polygonList":[[{"x":0.0,"y":0.0},{"x":6000.0,"y":0.0},{"x":6000.0,"y":4000.0},{"x":0.0,"y":4000.0},{"x":0.0,"y":0.0}],[{"x":2000.0,"y":2000.0},{"x":3000.0,"y":2000.0},{"x":3000.0,"y":3000.0},{"x":2000.0,"y":3000.0},{"x":2000.0,"y":2000.0}]],"sideMat":-1,"structureType":"BuildingMaterial","thickness":200.0,"topMat":-1},"type":"Slab"}
    ],
    "Walls": [
      {"bimId":"0A000000-0000-4000-8000-000000000001","metaInfo":[{"doubleValue":0.0,"integerValue":0,"name":"fire rating","stringValue":"EI30","unitType":0,"valueType":3}],"placementInfo":{"buildingMaterialIndex":1,"compositeIndex":-1,"flipped":false,"height":3000.0,"layerIndex":1,"levelId":0,"offsetZ":0.0,"oppMat":-1,"refLine":[{"x":0.0,"y":0.0},{"x":6000.0,"y":0.0}],"refLineLoc":"Outside","refMat":1,"refOffset":0.0,"sideMat":-1,"structureType":"BuildingMaterial","thickness":300.0},"type":"Wall"}
    ]
  },
  "ElementsToDelete": {"Objects":[],"Openings":[],"Roofs":[],"Slabs":[],"Walls":[]},
  "ElementsToModify": {"Objects":[],"Openings":[],"Roofs":[],"Slabs":[],"Walls":[]},
  "Levels": [{"level":0.0,"name":"Ground Floor","uniqueId":0},{"level":3000.0,"name":"First Floor","uniqueId":1}],
  "plainIntelligentObject": {"lang":"en","platform":"archicad","version":"2.03"},
  "verb": "GET-PROJECT"
}
)JSON";

// Both tests call BuildDocumentModel first, because the fixture's SetUp adds library parts but
// places no elements. The literals set here, such as the ids, the 0.45 m width and the fire
// rating, reappear in kExpected, so a change to one needs the same change in the other.
class ProjectExportDocumentTest : public ExportFixture {
protected:
    // The small model with fixed bimIds (as a first export left them), a chair
    // with two parameters and meta information on the wall.
    void BuildDocumentModel()
    {
        const ModelFixture::SmallModel m = BuildLibraryModel();
        Sim::ParamList params;
        // The length is given in metres and expected in millimetres: 0.45 comes out under "A" as
        // 450.0. The description "Width" has no counterpart in the expected attribute list.
        Sim::AddParam(params, Sim::MakeParam(APIParT_Length, "A", 0.45, u"Width"));
        // The material index goes in as the double 1.0 but is expected as the integer 1, the index
        // of "White Paint" in the Surfaces section.
        Sim::AddParam(params, Sim::MakeParam(APIParT_Mater, "seatMat", 1.0, u"Seat"));
        // Only the chair gets parameters; the lamp, the window and the door are expected with a
        // null attributeList.
        Elements().Find(m.object)->memo.params = params.params;
        // Fixed ids let the reply be compared with constant text. The wall's id counts three times
        // there: as its own bimId and as the hostId of both openings.
        StoreBimId(m.wall, "0A000000-0000-4000-8000-000000000001");
        StoreBimId(m.door, "0A000000-0000-4000-8000-000000000002");
        StoreBimId(m.window, "0A000000-0000-4000-8000-000000000003");
        StoreBimId(m.slab, "0A000000-0000-4000-8000-000000000004");
        StoreBimId(m.roof, "0A000000-0000-4000-8000-000000000005");
        StoreBimId(m.object, "0A000000-0000-4000-8000-000000000006");
        StoreBimId(m.lamp, "0A000000-0000-4000-8000-000000000007");
        Bim::BimElementWall wall;
        // The header copied from the stored wall ties this otherwise blank BimElementWall to the
        // element whose meta information is written.
        wall.head = Elements().Find(m.wall)->record.header;
        Bim::BimMetaInfo item;
        item.name = GS::UniString("fire rating");
        // The document shows this type as 3. The item's integer, double and unit fields are left
        // alone here and are expected as 0.
        item.valueType = Bim::kMetaInfoString;
        item.stringValue = GS::UniString("EI30");
        wall.SetMetaInfoList(Bim::MetaInfoList{item});
        // The assertion returns from this helper only, which is why the helper must return void;
        // the calling test is marked as failed but its body goes on.
        ASSERT_EQ(wall.WriteMetaInfo(), NoError);
    }
};

// Checks the reply in stages, from status through line end and JSON type to timestamp, and
// compares the rest as a whole. The early stages are assertions because the later ones would be
// meaningless, or undefined, without them.
TEST_F(ProjectExportDocumentTest, SmallProjectDocument)
{
    BuildDocumentModel();
    // Starts at a value other than success, so that the 0 checked below must have been written by
    // Request.
    unsigned status = 99;
    const std::string reply = Request(R"({"verb":"GET-PROJECT"})", &status);
    ASSERT_EQ(status, 0u) << reply;
    // Calling back() on an empty string is undefined, so emptiness has to stop the test here.
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply.back(), '\n');  // the compact writer's line end
    Json::Value document = ParseJson(reply, false);
    // Looking up a member by name in a JSON array, string or number makes jsoncpp raise an error,
    // so the type is settled before "timestamp" is read.
    ASSERT_TRUE(document.isObject()) << reply;
    // regex_match must cover the whole string: a time part of 08:05:09.123Z passes, while
    // 08:05:09Z fails for want of milliseconds. A missing timestamp reads as an empty string and
    // fails too.
    EXPECT_TRUE(std::regex_match(document["timestamp"].asString(),
                                 std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)")));
    // The time differs on each run and kExpected has no such member, so it is taken out once its
    // form has been checked.
    document.removeMember("timestamp");
    // The expected numbers follow from the model: the first floor at 3.0 m becomes level 3000.0,
    // the lamp at (4.0, 2.0) becomes x 4000.0 and y 2000.0, and the roof's pi/6 radians become
    // 30.0 degrees.
    EXPECT_TRUE(JsonEquivalent(document, ParseJson(kExpected, false)));
}

// Reads the log from the text window that the export opens, not from the add-on's state, so it
// also checks that exactly one window is shown.
TEST_F(ProjectExportDocumentTest, LogNamesEveryExportedPart)
{
    BuildDocumentModel();
    Request(R"({"verb":"GET-PROJECT"})");
    // Must stop the test on failure, since the first window is indexed next. SetUp cleared the
    // output, so windows from an earlier test do not count.
    ASSERT_EQ(Out().textWindows.size(), 1u);
    const std::string& log = Out().textWindows[0].content;
    // The lines are a selection: the window and the lamp appear, but the door, the chair, the slab
    // and the roof do not. Appending the line break pins the end of the line, so "#1" is not
    // satisfied by "#10".
    for (const char* line :
         {"Info: Layer export success: 'ArchiCAD' #1", "Info: Building Material export success: 'Concrete' #1",
          "Info: Surface export success: 'White Paint' #1", "Info: Level export success: 'Ground Floor' #0",
          "Info: Level export success: 'First Floor' #1",
          "Info: Wall export success: '0A000000-0000-4000-8000-000000000001'",
          "Info: Opening export success: '0A000000-0000-4000-8000-000000000003'",
          "Info: Object export success: '0A000000-0000-4000-8000-000000000007'", "Export Success"})
        EXPECT_NE(log.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << log;
    // Covers the parts left out of the list above, since a single "Error" anywhere in the log
    // fails the test.
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

}  // namespace
