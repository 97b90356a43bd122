// The composite and slab-tool verbs over the bridge on a small project: each
// deliverable in the host runner, the project opened and its elements selected
// before the session, the replies as the browser receives them and the model as
// it is saved after the session.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
  {"guid": "00000000-0000-0000-0000-0000000000A1", "type": "wall", "wall": {"endC": [5, 0], "structure": 1, "composite": 1}},
  {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
   "wall": {"begC": [5, 0], "endC": [5, 4], "structure": 1, "composite": 2}},
  {"guid": "00000000-0000-0000-0000-0000000000B1", "type": "door",
   "opening": {"owner": "00000000-0000-0000-0000-0000000000A1", "objLoc": 1}},
  {"guid": "00000000-0000-0000-0000-0000000000C1", "type": "slab", "slab": {"structure": 1, "composite": 3, "thickness": 0.25},
   "polygon": {"coords": [[0,0],[5,0],[5,4],[0,4],[0,0]], "pends": [5]}}
 ]})";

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
const std::string kBrick =
    R"({"connectionPriority":0,"cutPatternBackgroundColor":{"blue":255,"green":255,"red":255,"type":"TRANSPARENT"},)"
    R"("cutPatternID":1,"cutPatternOrientation":"PROJECTORIGIN","cutPatternPenColor":{"blue":0,"green":0,"red":0,)"
    R"("type":"NORMAL"},"density":0.0,"description":"","embodiedCarbon":0.0,"embodiedEnergy":0.0,"heatCapacity":0.0,)"
    R"("id":"","index":2,"manufacturer":"","name":"Brick","surfaceIndex":1,"thermalConductivity":0.0})";
const std::string kSeparator = R"({"data":{"color":{"blue":0,"green":0,"red":0,"type":"NORMAL"},)"
                               R"("lineType":{"name":"Solid Line","type":"SOLID"}},"type":"Separator"})";
const std::string kWallTypes = R"({"forRoof":false,"forShell":false,"forSlab":false,"forWall":true})";
const std::string kSlabTypes = R"({"forRoof":false,"forShell":false,"forSlab":true,"forWall":false})";
const std::string kWallConcrete =
    R"({"availableTypes":)" + kWallTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":1,"shellLayerType":"Core","thickness":200.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":1,"name":"Wall Concrete"})";
const std::string kWallBrick =
    R"({"availableTypes":)" + kWallTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":2,"shellLayerType":"Core","thickness":300.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":2,"name":"Wall Brick"})";
const std::string kSlabConcrete =
    R"({"availableTypes":)" + kSlabTypes + R"(,"components":[)" + kSeparator +
    R"(,{"function":"Structure","materialIndex":1,"shellLayerType":"Core","thickness":250.0,"type":"BuildingMaterial"},)" +
    kSeparator + R"(],"index":3,"name":"Slab Concrete"})";
const std::string kPatterns =
    R"([{"hostOrientation":"ToView","id":1,"name":"Solid Fill","patternFillGrids":[],"target":"Drafting"}])";
const std::string kSurfaces =
    R"([{"AmbientReflection":0,"DiffuseReflection":0,"EmissionAttenuation":0,)"
    R"("EmissionColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"Name":"Paint","Shine":0,)"
    R"("SpecularColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"SpecularReflection":0,)"
    R"("SurfaceColor":{"Blue":0,"Green":0,"Red":0,"Type":"NORMAL"},"SurfacePatternID":1,"Transparency":0,)"
    R"("TransparencyAttenuation":0,"index":1}])";
const std::string kPlatform = R"("plainIntelligentObject":{"lang":"en","platform":"archicad"}})";

// The slab's outline as edges in millimetres, as the slab document and REPLACE-SLAB carry it.
std::string Profile(const std::vector<std::array<int, 2>>& points)
{
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % points.size()];
        if (i > 0) out += ",";
        out += R"({"p":{"X":)" + std::to_string(p[0]) + R"(,"Y":)" + std::to_string(p[1]) + R"(},"q":{"X":)" +
               std::to_string(q[0]) + R"(,"Y":)" + std::to_string(q[1]) + "}}";
    }
    return out + "]";
}

class CompositeAndSlabProjectSessionTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tolvane-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir + "/project.json", std::ios::binary) << kProject;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The reply envelopes of one session on the fixture project with the elements
    // selected; the model is saved to saved.json after it.
    std::vector<std::string> Replies(const std::string& selection, const std::vector<std::string>& requests)
    {
        const std::string path = dir + "/requests.txt";
        {
            std::ofstream out(path, std::ios::binary);
            for (const auto& r : requests) out << r << "\n";
        }
        const std::string command = "timeout -k 2 30 " + std::string(TOLVANE_TOOLS_DIR) + "/tolvane-host --addon '" +
                                    std::string(TOLVANE_ADDON_DIR) + "/Tolvane_" + std::to_string(GetParam()) +
                                    "_x64_eng.apx' --root '" + dir + "/root' --timeout 10000 --project '" + dir +
                                    "/project.json' --save-project '" + dir + "/saved.json'" +
                                    (selection.empty() ? "" : " --select " + selection) + " --requests '" + path +
                                    "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
        ::pclose(pipe);
        std::vector<std::string> replies;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"id\":", 0) == 0) replies.push_back(line);
        return replies;
    }

    // The element lines of the saved project, each without its GUID when it is not one
    // of the fixture's (new elements get fresh ones); from its type on, up to "story".
    std::vector<std::string> SavedElements()
    {
        std::ifstream in(dir + "/saved.json", std::ios::binary);
        std::vector<std::string> out;
        bool inElements = false;
        for (std::string line; std::getline(in, line);) {
            if (line == "  \"elements\": [") inElements = true;
            else if (inElements && line.rfind("    {", 0) == 0) out.push_back(line.substr(4));
        }
        return out;
    }

    // The response text in its envelope as the browser receives it.
    static std::string Reply(int id, const std::string& response)
    {
        std::string escaped;
        for (char c : response) {
            if (c == '"') escaped += "\\\"";
            else if (c == '\n') escaped += "\\n";
            else escaped += c;
        }
        return "{\"id\":\"" + std::to_string(id) + "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" +
               escaped + "\", \"errorMessage\":\"\"}";
    }

    std::string dir;
};

TEST_P(CompositeAndSlabProjectSessionTest, SelectedCompositesListWallsAndSlabsOnly)
{
    struct Case {
        const char* what;
        std::string selection;
        std::string document;
    };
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
        EXPECT_EQ(Replies(c.selection, {R"({"verb":"GET-SELECTED-COMPOSITES"})"}), expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, CompositeAndSlabProjectSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
