// A project file that cannot be opened is refused with a message that names the
// place of the fault, and the running model stays as it was: nothing is half
// opened, and no file is written outside the root.
#include "Support/ModelFixture.hpp"
#include "Support/TempFolder.hpp"

#include "Sim/Attributes.hpp"
#include "Sim/ProjectFile/ProjectFile.hpp"
#include "Sim/Stories.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Opens the project object and leaves it open after a comma, so whatever is appended must add a
// section and the closing brace. It provides stories 0 and 1 and two layers, which is why the
// cases can use story 2 and layer 3 as missing ones.
const std::string kHead = R"({"format": "tolvane-host-project", "version": 1,
  "stories": {"list": [{"index": 0, "level": 0, "name": "Ground"}, {"index": 1, "level": 3}]},
  "attributes": {"layers": [{"name": "Default Layer"}, {"name": "Walls"}]},
)";
// A valid wall that comes first in the list, so the faulty element after it is reported as
// elements[1]. The case of the repeated GUID adds this same text again.
const std::string kWall =
    R"({"guid": "00000000-0000-0000-0000-0000000000A1", "type": "wall", "wall": {"endC": [5, 0]}})";

// Builds a whole project text around the valid wall. The argument continues the list after that
// wall and so must start with a comma.
std::string WithElements(const std::string& elements) { return kHead + R"("elements": [)" + kWall + elements + "]}"; }

TEST(ProjectFile, ABadFileIsRefusedByPlaceAndNothingIsOpened)
{
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"no JSON", "{\"format\": ", "not JSON: * Line 1, Column 12\n  Syntax error: value, object or array expected."},
        {"a repeated key", R"({"format": "tolvane-host-project", "format": "x"})",
         "not JSON: * Line 1, Column 36\n  Duplicate key: 'format'"},
        {"another format", R"({"format": "something else", "version": 1})",
         "the file: this is no project file (its \"format\" must be \"tolvane-host-project\")"},
        {"another version", R"({"format": "tolvane-host-project", "version": 2})",
         "version: version 1 is the one known"},
        {"an unknown section", R"({"format": "tolvane-host-project", "version": 1, "element": []})",
         "the file: unknown key \"element\""},
        {"a text for a number", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
            "wall": {"height": "3"}})"),
         "elements[1].wall.height: a number is expected"},
        {"a misspelt field", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
            "wall": {"heigth": 3}})"),
         "elements[1].wall: unknown key \"heigth\""},
        {"an unknown element type", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "stair"})"),
         "elements[1].type: \"stair\" is none of wall, column, beam, window, door, object, lamp, slab, roof, mesh, zone, shell"},
        {"a story the project lacks", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
            "story": 2})"),
         "elements[1].story: no such story"},
        {"a layer the project lacks", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
            "layer": 3})"),
         "elements[1].layer: no such layer"},
        {"a GUID twice", WithElements(", " + kWall), "elements[1].guid: the GUID is taken by another element"},
        {"a bad GUID", WithElements(R"(, {"guid": "not-a-guid", "type": "wall"})"),
         "elements[1].guid: \"not-a-guid\" is no GUID"},
        {"an opening without its wall", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2",
            "type": "door", "opening": {"owner": "00000000-0000-0000-0000-0000000000FF"}})"),
         "elements[1].opening.owner: the opening's owner is no wall of the project"},
        {"a library part the project lacks", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2",
            "type": "object", "object": {"libInd": 1}})"),
         "elements[1].object.libInd: no such library part (the project has 0)"},
        {"an open contour", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "slab",
            "polygon": {"coords": [[0,0],[4,0],[4,3],[0,3]], "pends": [4]}})"),
         "elements[1].polygon.pends[0]: the contour does not end on its first point"},
        {"bad user data", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "wall",
            "userData": {"version": 1, "data": "ab*="}})"),
         "elements[1].userData.data: base64 text is expected"},
        {"an array short of values", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": "object",
            "params": [{"name": "m", "type": "Mater", "rows": 2, "columns": 2, "values": [1, 2, 3]}]})"),
         "elements[1].params[0].values: rows times columns values are expected (4)"},
        {"a broken element", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2", "type": wall})"),
         "elements[1]: not JSON: * Line 1, Column 58\n  Syntax error: value, object or array expected."},
        {"elements that are no list", kHead + R"("elements": {}})", "elements: a list is expected"},
        {"stories with a gap", R"({"format": "tolvane-host-project", "version": 1,
            "stories": {"list": [{"index": 0, "level": 0}, {"index": 2, "level": 3}]}})",
         "stories.list[1].index: the stories' indices must follow one another, lowest first"},
        {"stories without story 0", R"({"format": "tolvane-host-project", "version": 1,
            "stories": {"list": [{"index": 1, "level": 0}]}})",
         "stories.list: the stories must include story 0"},
        {"a name taken twice", kHead.substr(0, kHead.find("\"attributes\"")) +
                                   R"("attributes": {"layers": [{"name": "A"}, {"name": "B"}, {"name": "A"}]}})",
         "attributes.layers[2].name: the name is taken by layers[0]"},
        {"a composite short of skin lines", R"({"format": "tolvane-host-project", "version": 1, "attributes": {
            "layers": [{"name": "L"}], "composites": [{"name": "C", "skins": [{"thickness": 0.1}], "skinLines": [{}]}]}})",
         "attributes.composites[0]: a composite has one skin line more than skins (1 skins, 1 skin lines)"},
        {"no first layer", R"({"format": "tolvane-host-project", "version": 1, "attributes": {"layers": []}})",
         "attributes: a project holds its first layer"},
        {"an unknown classification item", R"({"format": "tolvane-host-project", "version": 1,
            "attributes": {"layers": [{"name": "L", "classification": ["00000000-0000-0000-0000-000000000001"]}]}})",
         "attributes.layers[0].classification[0]: no such classification item"},
        {"a part file outside the root", R"({"format": "tolvane-host-project", "version": 1,
            "libraryParts": [{"mainGuid": "00000000-0000-0000-0000-000000000001", "file": "../escaped.gsm",
                              "content": "x"}]})",
         "libraryParts[0].file: a file that the project carries must be named relative to the root, inside it"},
        {"a part file that is missing", R"({"format": "tolvane-host-project", "version": 1,
            "libraryParts": [{"mainGuid": "00000000-0000-0000-0000-000000000001", "file": "Missing.gsm"}]})",
         "libraryParts[0].file: the file ROOT/Missing.gsm does not exist"},
        {"a property value of no definition", WithElements(R"(, {"guid": "00000000-0000-0000-0000-0000000000A2",
            "type": "wall", "properties": [{"definition": "00000000-0000-0000-0000-000000000009", "value": {}}]})"),
         "elements[1].properties[0].definition: no such element property definition"},
    };

    Sim::Host host(27);
    const TempFolder temp("tolvane-refusal");
    const std::string& dir = temp.Path();
    const std::string root = dir + "/root";
    fs::create_directories(root);
    const ModelFixture::SmallModel model = ModelFixture::BuildSmallModel();
    const Int32 layers = Sim::GetAttributes().Layers().Count();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Sim::OpenProjectText(c.text, root, error)) << c.what;
        std::string expected = c.error;
        const size_t at = expected.find("ROOT");
        if (at != std::string::npos) expected.replace(at, 4, root);
        EXPECT_EQ(error, expected) << c.what;
        EXPECT_EQ(Sim::GetElements().Size(), 7u) << c.what;
        EXPECT_NE(Sim::GetElements().Find(model.roof), nullptr) << c.what;
        EXPECT_EQ(Sim::GetStories().All().size(), 2u) << c.what;
        EXPECT_EQ(Sim::GetAttributes().Layers().Count(), layers) << c.what;
    }
    EXPECT_FALSE(fs::exists(dir + "/escaped.gsm"));

    // The file's own faults come with its name.
    std::string error;
    EXPECT_FALSE(Sim::OpenProjectFile(dir + "/none.json", root, error));
    EXPECT_EQ(error, dir + "/none.json: cannot be read");
    EXPECT_FALSE(Sim::OpenProjectFile(root, root, error));
    EXPECT_EQ(error, root + ": it is a folder, not a file");
}

}  // namespace
