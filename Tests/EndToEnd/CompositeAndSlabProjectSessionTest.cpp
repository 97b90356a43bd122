// The composite and slab-tool verbs over the bridge on a small project: each
// deliverable in the host runner, the project opened and its elements selected
// before the session, the replies as the browser receives them and the model as
// it is saved after the session.
#include "HostSession.hpp"

#include <json/json.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Two walls (composites 1 and 2), a door in the first, a 5 m x 4 m slab (composite 3).
const char* const kProject = R"({"format": "tolvane-host-project", "version": 1,
 "stories": {"list": [{"index": 0, "level": 0, "name": "Ground"}]},
 "attributes": {
   "linetypes": [{"name": "Solid Line", "guid": "00000000-0000-0000-0000-00000000F011"}],
   "pens": [{"name": "Pen 1", "guid": "00000000-0000-0000-0000-00000000F001"}],
   "fills": [{"name": "Solid Fill", "guid": "00000000-0000-0000-0000-00000000F101", "flags": 14, "subType": 2}],
   "surfaces": [{"name": "Paint", "guid": "00000000-0000-0000-0000-00000000F201", "fill": 1}],
   "layers": [{"name": "Default Layer", "guid": "00000000-0000-0000-0000-00000000F301"}],
   "buildingMaterials": [
     {"name": "Concrete", "guid": "00000000-0000-0000-0000-00000000F401", "cutFill": 1, "cutFillPen": 1, "cutMaterial": 1},
     {"name": "Brick", "guid": "00000000-0000-0000-0000-00000000F402", "cutFill": 1, "cutFillPen": 1, "cutMaterial": 1}],
   "composites": [
     {"name": "Wall Concrete", "guid": "00000000-0000-0000-0000-00000000F501", "flags": 1,
      "skins": [{"buildingMaterial": 1, "flags": 2, "framePen": 1, "thickness": 0.2}],
      "skinLines": [{"pen": 1, "linetype": 1}, {"pen": 1, "linetype": 1}]},
     {"name": "Wall Brick", "guid": "00000000-0000-0000-0000-00000000F502", "flags": 1,
      "skins": [{"buildingMaterial": 2, "flags": 2, "framePen": 1, "thickness": 0.3}],
      "skinLines": [{"pen": 1, "linetype": 1}, {"pen": 1, "linetype": 1}]},
     {"name": "Slab Concrete", "guid": "00000000-0000-0000-0000-00000000F503", "flags": 2,
      "skins": [{"buildingMaterial": 1, "flags": 2, "framePen": 1, "thickness": 0.25}],
      "skinLines": [{"pen": 1, "linetype": 1}, {"pen": 1, "linetype": 1}]}]},
 "elements": [
  {"guid": "00000000-0000-0000-0000-0000000000A1", "type": "wall", "wall": {"endC": [5, 0], "thickness": 0.2, "structure": 1, "composite": 1}},
  {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
   "wall": {"begC": [5, 0], "endC": [5, 4], "structure": 1, "composite": 2}},
  {"guid": "00000000-0000-0000-0000-0000000000B1", "type": "door",
   "opening": {"owner": "00000000-0000-0000-0000-0000000000A1", "objLoc": 1}},
  {"guid": "00000000-0000-0000-0000-0000000000C1", "type": "slab", "slab": {"structure": 1, "composite": 3, "thickness": 0.25},
   "polygon": {"coords": [[0,0],[5,0],[5,4],[0,4],[0,0]], "pends": [5]}}
 ]})";

// These must stay equal to the element GUIDs in kProject. A test joins them with commas to select
// several elements at once.
const std::string kWallA = "00000000-0000-0000-0000-0000000000A1";
const std::string kWallB = "00000000-0000-0000-0000-0000000000A2";
const std::string kDoor = "00000000-0000-0000-0000-0000000000B1";
const std::string kSlab = "00000000-0000-0000-0000-0000000000C1";

// The parts of the attribute sections the fixture's composites bring along.
const std::string kConcrete =
    R"({"connectionPriority":0,"cutPatternBackgroundColor":{"blue":255,"green":255,"red":255,"type":"TRANSPARENT"},)"
    R"("cutPatternID":1,"cutPatternOrientation":"PROJECTORIGIN","cutPatternPenColor":{"blue":0,"green":0,"red":0,)"
    R"("type":"NORMAL"},"density":0.0,"description":"","embodiedCarbon":0.0,"embodiedEnergy":0.0,"heatCapacity":0.0,)"
    R"("id":"","index":1,"manufacturer":"","name":"Concrete","surfaceIndex":1,"thermalConductivity":0.0})";
// Differs from kConcrete in index and name alone. The index is the material's place in the
// project's list counted from 1, and surfaceIndex and cutPatternID point in the same way to the
// project's one surface and one fill.
const std::string kBrick =
    R"({"connectionPriority":0,"cutPatternBackgroundColor":{"blue":255,"green":255,"red":255,"type":"TRANSPARENT"},)"
    R"("cutPatternID":1,"cutPatternOrientation":"PROJECTORIGIN","cutPatternPenColor":{"blue":0,"green":0,"red":0,)"
    R"("type":"NORMAL"},"density":0.0,"description":"","embodiedCarbon":0.0,"embodiedEnergy":0.0,"heatCapacity":0.0,)"
    R"("id":"","index":2,"manufacturer":"","name":"Brick","surfaceIndex":1,"thermalConductivity":0.0})";
// One of these is expected for each skin line of a composite. Strings further down are built from
// this one at start-up, and objects of one source file are initialised in the order they are
// defined, so a building block must stay above the strings that use it.
const std::string kSeparator = R"({"data":{"color":{"blue":0,"green":0,"red":0,"type":"NORMAL"},)"
                               R"("lineType":{"name":"Solid Line","type":"SOLID"}},"type":"Separator"})";
// The wall composites have flags 1 in the project and the slab composite has flags 2; these two
// texts are what is expected for those values.
const std::string kWallTypes = R"({"forRoof":false,"forShell":false,"forSlab":false,"forWall":true})";
const std::string kSlabTypes = R"({"forRoof":false,"forShell":false,"forSlab":true,"forWall":false})";
// The project gives this composite one skin between two skin lines, hence separator, material,
// separator. The skin's thickness of 0.2 in the project is reported in millimetres as 200.0.
// Changing a skin in kProject means changing the matching text here.
const std::string kWallConcrete =
    R"({"availableTypes":)" + kWallTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":1,"shellLayerType":"Core","thickness":200.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":1,"name":"Wall Concrete"})";
const std::string kWallBrick =
    R"({"availableTypes":)" + kWallTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":2,"shellLayerType":"Core","thickness":300.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":2,"name":"Wall Brick"})";
// Uses material 1 again, like Wall Concrete, so a selection with both composites shows whether a
// shared material is listed twice.
const std::string kSlabConcrete =
    R"({"availableTypes":)" + kSlabTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":1,"shellLayerType":"Core","thickness":250.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":3,"name":"Slab Concrete"})";
// The id 1 is what cutPatternID in the materials and SurfacePatternID in the surface refer to, so
// a document with a material also has to bring this pattern and the surface.
const std::string kPatterns =
    R"([{"hostOrientation":"ToView","id":1,"name":"Solid Fill","patternFillGrids":[],"target":"Drafting"}])";
const std::string kSurfaces =
    R"([{"AmbientReflection":0,"DiffuseReflection":0,"EmissionAttenuation":0,)"
    R"("EmissionColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"Name":"Paint","Shine":0,)"
    R"("SpecularColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"SpecularReflection":0,)"
    R"("SurfaceColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"SurfacePatternID":1,"Transparency":0,)"
    R"("TransparencyAttenuation":0,"index":1}])";
// The second closing brace ends the whole document, so this piece has to come last in each
// expected text.
const std::string kPlatform = R"("plainIntelligentObject":{"lang":"en","platform":"archicad"}})";

// The slab's outline as edges in millimetres, as the slab document and REPLACE-SLAB carry it.
std::string Profile(const std::vector<std::array<int, 2>>& points)
{
    // Points are given once and in order; the closing edge is added here. An empty list gives
    // "[]", because the loop body with its modulo is then not reached.
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        // The index wraps, so the last point is joined to the first: for the four corners of the
        // 5000 x 4000 outline, i = 3 gives p = (0, 4000) and q = (0, 0).
        const auto& q = points[(i + 1) % points.size()];
        if (i > 0) out += ",";
        // Coordinates are integers and print without a decimal point. That suits a request, but
        // the host's own slab document writes 5000.0, so its expected text cannot be built with
        // this function.
        out += R"({"p":{"X":)" + std::to_string(p[0]) + R"(,"Y":)" + std::to_string(p[1]) + R"(},"q":{"X":)" +
               std::to_string(q[0]) + R"(,"Y":)" + std::to_string(q[1]) + "}}";
    }
    return out + "]";
}

// Adds the project to the base fixture. A test calls Replies, which runs one complete host session
// and leaves the saved model behind, and then SavedElements to see what that session did to the
// model. SavedElements is therefore meaningful only after Replies.
class CompositeAndSlabProjectSessionTest : public HostSessionTest {
protected:
    void SetUp() override
    {
        HostSessionTest::SetUp();
        // A fatal assertion in the base SetUp merely returns from that function, so the failure
        // has to be checked here before dir is used.
        if (HasFatalFailure()) return;
        std::ofstream(dir + "/project.json", std::ios::binary) << kProject;
    }

    // The reply envelopes of one session on the fixture project with the elements
    // selected; the model is saved to saved.json after it.
    std::vector<std::string> Replies(const std::string& selection, const std::vector<std::string>& requests)
    {
        // The project is read from project.json and saved under another name, so each call starts
        // from the untouched fixture. This is what lets a test loop over several cases without one
        // case changing the model of the next.
        const std::string path = WriteRequests("requests.txt", requests);
        const std::string arguments = "--project '" + dir + "/project.json' --save-project '" + dir + "/saved.json'" +
                                      (selection.empty() ? "" : " --select " + selection) + " --requests '" + path +
                                      "'";
        // The qualification is needed: this class's own Replies hides the base function of the
        // same name, and that one picks the envelopes out of the output lines.
        return HostSessionTest::Replies(Lines(RunHost(arguments)));
    }

    // The element lines of the saved project; an element the session made has a fresh
    // GUID, which is shown as "new".
    std::vector<std::string> SavedElements()
    {
        // The key is 10 characters long, so kGuidKey.size() is also the offset at which the GUID
        // itself begins once the indent is removed.
        static const std::string kGuidKey = "{\"guid\": \"";
        std::ifstream in(dir + "/saved.json", std::ios::binary);
        std::vector<std::string> out;
        bool inElements = false;
        for (std::string line; std::getline(in, line);) {
            // Attributes carry GUIDs too, so lines are taken only from the point where the
            // elements list opens. The match relies on the saved layout: a two-space indent for
            // the list and one line per element with a four-space indent.
            if (line == "  \"elements\": [") inElements = true;
            if (!inElements || line.rfind("    " + kGuidKey, 0) != 0) continue;
            line = line.substr(4);
            // The last element of the list has no trailing comma. Dropping the comma from the
            // others lets a line be compared without regard to its place in the list.
            if (line.back() == ',') line.pop_back();
            // The fixture's element GUIDs share these first 24 characters, so a different
            // beginning marks an element made in the session. Replacing the full 36 characters
            // gives a text that stays the same from run to run.
            if (line.compare(kGuidKey.size(), 24, "00000000-0000-0000-0000-") != 0) line.replace(kGuidKey.size(), 36, "new");
            out.push_back(line);
        }
        return out;
    }

    // The response text in its envelope as the browser receives it.
    static std::string Reply(int id, const std::string& response)
    {
        // Unlike the Reply in the browser test, this one takes the plain response and escapes it.
        // It handles quotes and line feeds, which is enough for the responses used here; one with
        // a backslash or another control character would need more cases.
        std::string escaped;
        for (char c : response) {
            if (c == '"') escaped += "\\\"";
            else if (c == '\n') escaped += "\\n";
            else escaped += c;
        }
        return "{\"id\":\"" + std::to_string(id) + "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" +
               escaped + "\", \"errorMessage\":\"\"}";
    }
};

TEST_P(CompositeAndSlabProjectSessionTest, SelectedCompositesListWallsAndSlabsOnly)
{
    struct Case {
        const char* what;
        std::string selection;
        std::string document;
    };
    // The last case selects the door between the two walls and still expects no entry for it.
    // Concrete is used by composites 1 and 3 but is listed once. Layers stays empty in each case,
    // although the project does have a layer.
    const Case cases[] = {
        {"a door alone", kDoor,
         R"({"BuildingMaterials":[],"Composites":[],"Elements":[],"Layers":[],"Patterns":[],"Surfaces":[],)" + kPlatform},
        {"one wall", kWallA,
         R"({"BuildingMaterials":[)" + kConcrete + R"(],"Composites":[)" + kWallConcrete +
             R"(],"Elements":[{"CompositeIndex":1,"Type":"wall","UniqueId":"00000000-0000-0000-0000-0000000000A1"}],)"
             R"("Layers":[],"Patterns":)" + kPatterns + R"(,"Surfaces":)" + kSurfaces + "," + kPlatform},
        {"one slab", kSlab,
         R"({"BuildingMaterials":[)" + kConcrete + R"(],"Composites":[)" + kSlabConcrete +
             R"(],"Elements":[{"CompositeIndex":3,"Type":"slab","UniqueId":"00000000-0000-0000-0000-0000000000C1"}],)"
             R"("Layers":[],"Patterns":)" + kPatterns + R"(,"Surfaces":)" + kSurfaces + "," + kPlatform},
        {"two walls, a door and a slab", kWallA + "," + kDoor + "," + kWallB + "," + kSlab,
         R"({"BuildingMaterials":[)" + kConcrete + "," + kBrick + R"(],"Composites":[)" + kWallConcrete + "," +
             kWallBrick + "," + kSlabConcrete +
             R"(],"Elements":[{"CompositeIndex":1,"Type":"wall","UniqueId":"00000000-0000-0000-0000-0000000000A1"},)"
             R"({"CompositeIndex":2,"Type":"wall","UniqueId":"00000000-0000-0000-0000-0000000000A2"},)"
             R"({"CompositeIndex":3,"Type":"slab","UniqueId":"00000000-0000-0000-0000-0000000000C1"}],)"
             R"("Layers":[],"Patterns":)" + kPatterns + R"(,"Surfaces":)" + kSurfaces + "," + kPlatform},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = {Reply(1, c.document)};
        // Each case is a host session of its own, so the id starts again at 1. Streaming c.what
        // names the case when the comparison fails.
        EXPECT_EQ(Replies(c.selection, {R"({"verb":"GET-SELECTED-COMPOSITES"})"}), expected) << c.what;
    }
}

// How the first wall is saved when a session leaves it alone. The text includes values that
// kProject does not give, such as layer 1 and height 3.0, so it depends on the host's defaults as
// well as on the fixture.
const std::string kSavedWallA =
    R"({"guid": "00000000-0000-0000-0000-0000000000A1", "layer": 1, "modiStamp": 0, "story": 0, "type": "wall", )"
    R"("wall": {"angle": 0.0, "autoOnStoryVisibility": true, "begC": [0.0, 0.0], "bottomOffset": 0.0, )"
    R"("buildingMaterial": 1, "composite": 1, "endC": [5.0, 0.0], "flipped": false, "height": 3.0, "offset": 0.0, )"
    R"("oppMat": {"overridden": false, "surface": 0}, "refMat": {"overridden": false, "surface": 0}, )"
    R"("referenceLineLocation": 0, "shape": 0, "sidMat": {"overridden": false, "surface": 0}, )"
    R"("slantAlpha": 1.5707963267948966, "slantBeta": 1.5707963267948966, "structure": 1, "thickness": 0.2, )"
    R"("thickness1": 0.3}})";
// The slab as saved when untouched. Five coordinates describe four corners because the first point
// is repeated at the end; pends is therefore 5, and the last vertex id is 1 again.
const std::string kSavedSlab =
    R"({"guid": "00000000-0000-0000-0000-0000000000C1", "layer": 1, "modiStamp": 0, "polygon": {"arcs": [], )"
    R"("coords": [[0.0, 0.0], [5.0, 0.0], [5.0, 4.0], [0.0, 4.0], [0.0, 0.0]], "pends": [5], )"
    R"("vertexIDs": [1, 2, 3, 4, 1]}, "slab": {"botMat": {"overridden": false, "surface": 0}, "buildingMaterial": 1, )"
    R"("composite": 3, "level": 0.0, "offsetFromTop": 0.0, "sideMat": {"overridden": false, "surface": 0}, )"
    R"("structure": 1, "thickness": 0.25, "topMat": {"overridden": false, "surface": 0}, "use3DHatching": false, )"
    R"("useFloorFill": false}, "story": 0, "type": "slab"})";

// The selected wall takes the composite the request brings (matched by name to the
// project's "Wall Brick"): its composite changes and its modification stamp grows,
// nothing else changes; the other wall and the slab stay as they were.
TEST_P(CompositeAndSlabProjectSessionTest, UpdateSelectedCompositeChangesTheSelectedWall)
{
    // The index 7 has a meaning only inside this request: composite_index 7 leads to the entry
    // with index 7, whose name is "Wall Brick", and that name leads to composite 2 of the project.
    // The project has three composites, so using 7 directly as a project index could not give the
    // expected result.
    const std::string request =
        R"({"verb":"UPDATE-SELECTED-COMPOSITE","composites":[{"index":7,"name":"Wall Brick","availableTypes":)" +
        kWallTypes + R"(,"components":[]}],"buildingMaterials":[],"surfaces":[],"patterns":[],)"
                     R"("plainIntelligentObject":{"composite_index":7,"type":"wall"}})";
    const std::vector<std::string> expected = {Reply(1, R"({"status":"OK"})")};
    // The door is selected as well, so the test also covers a selection in which one element takes
    // no composite.
    EXPECT_EQ(Replies(kWallA + "," + kDoor, {request}), expected);
    const std::vector<std::string> saved = SavedElements();
    // The saved order is that of kProject: first wall, second wall, door, slab. The size is
    // asserted because the indexed accesses below need four entries.
    ASSERT_EQ(saved.size(), 4u);
    // Against kSavedWallA two values differ: modiStamp goes from 0 to 1 and composite from 1 to 2.
    // The thickness stays 0.2 even though the skin of Wall Brick is 0.3.
    EXPECT_EQ(saved[0],
              R"({"guid": "00000000-0000-0000-0000-0000000000A1", "layer": 1, "modiStamp": 1, "story": 0, "type": "wall", )"
              R"("wall": {"angle": 0.0, "autoOnStoryVisibility": true, "begC": [0.0, 0.0], "bottomOffset": 0.0, )"
              R"("buildingMaterial": 1, "composite": 2, "endC": [5.0, 0.0], "flipped": false, "height": 3.0, "offset": 0.0, )"
              R"("oppMat": {"overridden": false, "surface": 0}, "refMat": {"overridden": false, "surface": 0}, )"
              R"("referenceLineLocation": 0, "shape": 0, "sidMat": {"overridden": false, "surface": 0}, )"
              R"("slantAlpha": 1.5707963267948966, "slantBeta": 1.5707963267948966, "structure": 1, "thickness": 0.2, )"
              R"("thickness1": 0.3}})");
    // The second wall had composite 2 from the start. The end point [5.0, 4.0] is part of the
    // searched text because it tells this wall from the first, which ends at [5.0, 0.0].
    EXPECT_NE(saved[1].find(R"("composite": 2, "endC": [5.0, 4.0])"), std::string::npos) << saved[1];
    EXPECT_EQ(saved[3], kSavedSlab);
}

// The host gives the verbs only the editable elements of a selection: of a wall on
// a locked layer and one on an open layer, the open one takes the composite and
// alone is listed; the locked one stays as it was.
TEST_P(CompositeAndSlabProjectSessionTest, MixedEditableAndLockedSelection)
{
    std::string project = kProject;
    const std::string layer = R"({"name": "Default Layer", "guid": "00000000-0000-0000-0000-00000000F301"})";
    project.replace(project.find(layer), layer.size(),
                    layer + R"(, {"name": "Locked", "guid": "00000000-0000-0000-0000-00000000F302", "flags": 2})");
    const std::string lastElement = R"("pends": [5]}})";
    project.replace(project.find(lastElement), lastElement.size(),
                    lastElement + R"(, {"guid": "00000000-0000-0000-0000-0000000000A3", "type": "wall", "layer": 2,)"
                                  R"( "wall": {"begC": [0, 4], "endC": [5, 4], "structure": 1, "composite": 1}})");
    std::ofstream(dir + "/project.json", std::ios::binary | std::ios::trunc) << project;
    const std::string lockedWall = "00000000-0000-0000-0000-0000000000A3";

    const std::string update =
        R"({"verb":"UPDATE-SELECTED-COMPOSITES","composites":[{"index":7,"name":"Wall Brick","availableTypes":)" +
        kWallTypes + R"(,"components":[]}],"buildingMaterials":[],"surfaces":[],"patterns":[],)"
                     R"("plainIntelligentObject":{"composite_index":7,"type":"wall"}})";
    const std::vector<std::string> replies =
        Replies(lockedWall + "," + kWallA, {update, R"({"verb":"GET-SELECTED-COMPOSITES"})"});
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Reply(1, R"({"status":"OK"})"));
    EXPECT_NE(replies[1].find(R"(\"Elements\":[{\"CompositeIndex\":2,\"Type\":\"wall\",)"
                              R"(\"UniqueId\":\"00000000-0000-0000-0000-0000000000A1\"}])"),
              std::string::npos)
        << replies[1];
    const std::vector<std::string> saved = SavedElements();
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_NE(saved[0].find(R"("composite": 2, "endC": [5.0, 0.0])"), std::string::npos) << saved[0];
    EXPECT_NE(saved[4].find(R"("composite": 1, "endC": [5.0, 4.0])"), std::string::npos) << saved[4];
    EXPECT_NE(saved[4].find(R"("layer": 2, "modiStamp": 0)"), std::string::npos) << saved[4];
}

// The slab document: its outline as edges in millimetres, its composite, the
// misspelt "UniqeId", the fixed timestamp, and a final line feed.
TEST_P(CompositeAndSlabProjectSessionTest, SelectedSlabDocument)
{
    // The project's 5 m x 4 m outline appears here as 5000.0 and 4000.0. The final line feed sits
    // in an ordinary literal because a raw one would keep the backslash and the n as two
    // characters; Reply then escapes it for the envelope.
    const std::string document =
        R"({"ReplacementStructs":[],"SelectedSlab":{"CapturedStruct":{"CompositeIndex":3,"Profile":[)"
        R"({"p":{"X":0.0,"Y":0.0},"q":{"X":5000.0,"Y":0.0}},{"p":{"X":5000.0,"Y":0.0},"q":{"X":5000.0,"Y":4000.0}},)"
        R"({"p":{"X":5000.0,"Y":4000.0},"q":{"X":0.0,"Y":4000.0}},{"p":{"X":0.0,"Y":4000.0},"q":{"X":0.0,"Y":0.0}}]},)"
        R"("UniqeId":"00000000-0000-0000-0000-0000000000C1"},)"
        R"("timestamp":"2018 - 06 - 22T08:24 : 15.5651185 + 02 : 00","verb":"GET-SELECTED-SLAB"})"
        "\n";
    const std::vector<std::string> expected = {Reply(1, document)};
    EXPECT_EQ(Replies(kSlab, {R"({"verb":"GET-SELECTED-SLAB"})"}), expected);
}

// A placed slab as the saved project lists it: the slab defaults with the composite
// field and the outline (in metres) of its replacement.
std::string PlacedSlab(const std::string& coords, int composite, int structure = 0)
{
    return R"({"guid": "new", "layer": 1, "modiStamp": 0, "polygon": {"arcs": [], "coords": )" + coords +
           R"(, "pends": [5], "vertexIDs": [1, 2, 3, 4, 1]}, "slab": {"botMat": {"overridden": false, "surface": 0}, )"
           R"("buildingMaterial": 1, "composite": )" + std::to_string(composite) +
           R"(, "level": 0.0, "offsetFromTop": 0.0, "sideMat": {"overridden": false, "surface": 0}, "structure": )" +
           std::to_string(structure) +
           R"(, "thickness": 0.2, "topMat": {"overridden": false, "surface": 0}, "use3DHatching": false, "useFloorFill": false}, )"
           R"("story": 0, "type": "slab"})";
}

const std::string kLeftCoords = "[[0.0, 0.0], [2.0, 0.0], [2.0, 4.0], [0.0, 4.0], [0.0, 0.0]]";
const std::string kRightCoords = "[[2.0, 0.0], [5.0, 0.0], [5.0, 4.0], [2.0, 4.0], [2.0, 0.0]]";

// A good replacement deletes the slab and places the new ones (their outlines in
// metres); the placed slabs take the structure of the slab defaults, so only
// composite defaults (as LOAD-COMPOSITE leaves them) need a composite the project
// has; a bad replacement is refused before anything is deleted.
TEST_P(CompositeAndSlabProjectSessionTest, ReplaceSlab)
{
    const std::string selected = R"({"UniqeId":"00000000-0000-0000-0000-0000000000C1","CapturedStruct":)"
                                 R"({"CompositeIndex":3,"Profile":)" +
                                 Profile({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}) + "}}";
    const std::string left = Profile({{0, 0}, {2000, 0}, {2000, 4000}, {0, 4000}});
    const std::string right = Profile({{2000, 0}, {5000, 0}, {5000, 4000}, {2000, 4000}});
    // The slab tool's defaults made composite 4, a new composite of 0.3 m.
    const std::string loadComposite =
        R"({"verb":"LOAD-COMPOSITE","Composites":[{"index":7,"name":"Slab Bridge","availableTypes":)" + kSlabTypes +
        R"(,"components":[]}],"BuildingMaterials":[],"Surfaces":[],"Patterns":[],)"
        R"("plainIntelligentObject":{"composite_index":7,"type":"slab"}})";
    const std::string refused = R"({"status":"ERR","message":"json format error"})";
    struct Case {
        const char* what;
        bool compositeDefaults;
        std::string replacements;
        std::string reply;
        std::vector<std::string> slabs;  // the saved project's elements after the walls and the door
    };
    const Case cases[] = {
        {"two good replacements", false,
         R"([{"CompositeIndex":3,"Profile":)" + left + R"(},{"CompositeIndex":2,"Profile":)" + right + "}]",
         "", {PlacedSlab(kLeftCoords, 3), PlacedSlab(kRightCoords, 2)}},
        {"basic defaults: a composite the project lacks", false,
         R"([{"CompositeIndex":3,"Profile":)" + left + R"(},{"CompositeIndex":9,"Profile":)" + right + "}]",
         "", {PlacedSlab(kLeftCoords, 3), PlacedSlab(kRightCoords, 9)}},
        {"composite defaults: a composite the project lacks", true,
         R"([{"CompositeIndex":3,"Profile":)" + left + R"(},{"CompositeIndex":9,"Profile":)" + right + "}]",
         refused, {kSavedSlab}},
        {"composite defaults: good replacements", true,
         R"([{"CompositeIndex":3,"Profile":)" + left + R"(},{"CompositeIndex":4,"Profile":)" + right + "}]",
         "", {PlacedSlab(kLeftCoords, 3, 1), PlacedSlab(kRightCoords, 4, 1)}},
        {"an index beyond 16 bits (65539 cut would be 3)", false,
         R"([{"CompositeIndex":3,"Profile":)" + left + R"(},{"CompositeIndex":65539,"Profile":)" + right + "}]",
         refused, {kSavedSlab}},
        {"an index below -32768", true, R"([{"CompositeIndex":-32769,"Profile":)" + left + "}]", refused, {kSavedSlab}},
        {"a closed outline", false,
         R"([{"CompositeIndex":3,"Profile":)" + Profile({{0, 0}, {2000, 0}, {2000, 4000}, {0, 4000}, {0, 0}}) + "}]",
         "", {PlacedSlab(kLeftCoords, 3)}},
        {"a replacement of two points", false,
         R"([{"CompositeIndex":3,"Profile":[{"p":{"X":0,"Y":0},"q":{"X":2000,"Y":0}},)"
         R"({"p":{"X":2000,"Y":0},"q":{"X":0,"Y":0}}]}])",
         refused, {kSavedSlab}},
    };
    for (const Case& c : cases) {
        const std::string request =
            R"({"verb":"REPLACE-SLAB","SelectedSlab":)" + selected + R"(,"ReplacementStructs":)" + c.replacements + "}";
        std::vector<std::string> requests = {request};
        std::vector<std::string> expected = {Reply(1, c.reply)};
        if (c.compositeDefaults) {
            requests.insert(requests.begin(), loadComposite);
            expected = {Reply(1, R"({"status":"OK"})"), Reply(2, c.reply)};
        }
        EXPECT_EQ(Replies("", requests), expected) << c.what;
        std::vector<std::string> saved = SavedElements();
        ASSERT_GE(saved.size(), 3u) << c.what;
        EXPECT_EQ(saved[0], kSavedWallA) << c.what;
        EXPECT_EQ(std::vector<std::string>(saved.begin() + 3, saved.end()), c.slabs) << c.what;
    }
}

// The capture of a slab of basic structure (its composite field -1) sent back
// unchanged as its own replacement replaces it by its like.
TEST_P(CompositeAndSlabProjectSessionTest, CaptureOfABasicSlabSentBackReplacesIt)
{
    std::string project = kProject;
    const std::string composite = R"("slab": {"structure": 1, "composite": 3, "thickness": 0.25})";
    project.replace(project.find(composite), composite.size(),
                    R"("slab": {"structure": 0, "composite": -1, "thickness": 0.25})");
    std::ofstream(dir + "/project.json", std::ios::binary | std::ios::trunc) << project;

    const std::vector<std::string> captured = Replies(kSlab, {R"({"verb":"GET-SELECTED-SLAB"})"});
    ASSERT_EQ(captured.size(), 1u);
    Json::Value envelope, document;
    ASSERT_TRUE(Json::Reader().parse(captured[0], envelope));
    ASSERT_TRUE(Json::Reader().parse(envelope["response"].asString(), document));
    ASSERT_EQ(document["SelectedSlab"]["CapturedStruct"]["CompositeIndex"], -1);
    document["ReplacementStructs"].append(document["SelectedSlab"]["CapturedStruct"]);
    document["verb"] = "REPLACE-SLAB";

    std::string request = Json::FastWriter().write(document);
    request.pop_back();  // its line end
    const std::vector<std::string> expected = {Reply(1, "")};
    EXPECT_EQ(Replies("", {request}), expected);
    const std::vector<std::string> saved = SavedElements();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[3], PlacedSlab("[[0.0, 0.0], [5.0, 0.0], [5.0, 4.0], [0.0, 4.0], [0.0, 0.0]]", -1));
}

// The tests above do not consult GetParam(), so the same expected texts must hold for all four
// builds. The generator names the instances host24 to host27, since GoogleTest accepts letters,
// digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(AllBuilds, CompositeAndSlabProjectSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
