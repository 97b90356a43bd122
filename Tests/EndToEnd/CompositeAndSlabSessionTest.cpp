// The composite and slab-tool verbs over the bridge: each deliverable in the host
// runner with the real browser stand-in, the replies as the browser receives them.
#include "HostSession.hpp"

#include <string>
#include <vector>

namespace {

// The two-line Replies here hides the base class's function of the same name, which is why the
// body has to call that one as HostSessionTest::Replies.
class CompositeAndSlabSessionTest : public HostSessionTest {
protected:
    // The reply envelopes of one session that sends the lines as requests.
    std::vector<std::string> Replies(const std::vector<std::string>& requests)
    {
        // The file holds one request a line, so a request must not contain a line break. The path
        // goes through a shell in single quotes.
        const std::string path = WriteRequests("requests.txt", requests);
        return HostSessionTest::Replies(Lines(RunHost("--requests '" + path + "'")));
    }

    // Builds the exact envelope text to compare with, so spacing and field order count. The
    // response is itself JSON inside a JSON string: the caller passes it with its quotes already
    // escaped, as \" in a raw literal.
    static std::string Reply(int id, const std::string& escapedResponse)
    {
        return "{\"id\":\"" + std::to_string(id) + "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" +
               escapedResponse + "\", \"errorMessage\":\"\"}";
    }
};

// The runner's project is empty: nothing is selected, no slab exists.
TEST_P(CompositeAndSlabSessionTest, VerbsOnAnEmptyProject)
{
    const std::string composite = R"([{"index":3,"name":"Bridge composite","availableTypes":{"forWall":true,)"
                                  R"("forSlab":true,"forRoof":true,"forShell":true},"components":[]}])";
    // Order matters: the replies are matched by ids counting from 1. The third request has no
    // SelectedSlab and fails on format, while the fourth is well formed but names a slab the empty
    // project lacks. The sixth asks for composite_index 9 with an empty Composites list.
    const std::vector<std::string> requests = {
        R"({"verb":"GET-SELECTED-COMPOSITES"})",
        R"({"verb":"GET-SELECTED-SLAB"})",
        R"({"verb":"REPLACE-SLAB"})",
        R"({"verb":"REPLACE-SLAB","SelectedSlab":{"UniqeId":"00000000-0000-0000-0000-000000000001"}})",
        R"({"verb":"LOAD-COMPOSITE","Composites":)" + composite +
            R"(,"BuildingMaterials":[],"Surfaces":[],"Patterns":[],"plainIntelligentObject":{"composite_index":3,"type":"slab"}})",
        R"({"verb":"LOAD-COMPOSITE","Composites":[],"BuildingMaterials":[],"Surfaces":[],"Patterns":[],)"
        R"("plainIntelligentObject":{"composite_index":9}})",
        R"({"verb":"UPDATE-SELECTED-AND-SIMILAR-COMPOSITES","composites":)" + composite +
            R"(,"buildingMaterials":[],"surfaces":[],"patterns":[],"plainIntelligentObject":{"composite_index":3}})",
        R"({"verb":"UPDATE-SELECTED-COMPOSITE","composites":[],"buildingMaterials":[],"surfaces":[],"patterns":[],)"
        R"("plainIntelligentObject":{"type":"beam"}})",
    };
    const std::vector<std::string> expected = {
        Reply(1, R"({\"BuildingMaterials\":[],\"Composites\":[],\"Elements\":[],\"Layers\":[],\"Patterns\":[],)"
                 R"(\"Surfaces\":[],\"plainIntelligentObject\":{\"lang\":\"en\",\"platform\":\"archicad\"}})"),
        Reply(2, R"({\"status\":\"ERR\",\"message\":\"selection error\"})"),
        Reply(3, R"({\"status\":\"ERR\",\"message\":\"json format error\"})"),
        Reply(4, R"({\"status\":\"ERR\",\"message\":\"element database error\"})"),
        Reply(5, R"({\"status\":\"OK\"})"),
        Reply(6, R"({\"status\":\"ERR\",\"message\":\"attribute error\"})"),
        Reply(7, R"({\"status\":\"OK\"})"),
        Reply(8, R"({\"status\":\"OK\"})"),
    };
    // Whole vectors are compared, so a missing, extra or reordered reply fails as well as a wrong
    // text.
    EXPECT_EQ(Replies(requests), expected);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, CompositeAndSlabSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
