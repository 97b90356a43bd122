// The request checks of LOAD and LOAD-MODULES before any library file is fetched.
#include "Support/AddonFixture.hpp"

#include "Sim/LibraryList.hpp"

namespace {

class LibraryPlacementStepsTest : public AddonFixture {};

TEST_F(LibraryPlacementStepsTest, RequestChecksInTheirOrder)
{
    const std::string jsonObjectError = R"({"status":"ERR","message":"json object error"})";
    const std::string dependenciesError = R"({"status":"ERR","message":"object library dependencies download error"})";
    // Past the download (of no file): the parameter list is the next check.
    const std::string attributesError = R"({"status":"ERR","message":"json attribute array error"})";
    struct Case {
        const char* parameters;  // the commandParameters member, or nullptr for none
        std::string response;
        unsigned status;
    };
    const std::vector<Case> cases = {
        {nullptr, jsonObjectError, 6},
        {"5", jsonObjectError, 6},
        {"[]", jsonObjectError, 6},
        {R"({"dependencies":[5]})", dependenciesError, 1},
        {R"({"dependencies":[{"url":"a"},"b"]})", dependenciesError, 1},
        {R"({"builtin":true,"dependencies":[5]})", dependenciesError, 1},
        {R"({"dependencies":[{"url":""}]})", attributesError, 6},
        {R"({"dependencies":"not a list"})", attributesError, 6},
        {R"({"dependencies":null})", attributesError, 6},
        {R"({"builtin":1})", attributesError, 6},  // not a boolean: false
    };
    for (const char* verb : {"LOAD", "LOAD-MODULES"}) {
        for (const Case& c : cases) {
            std::string request = std::string(R"({"verb":")") + verb + "\"";
            if (c.parameters != nullptr) request += std::string(R"(,"commandParameters":)") + c.parameters;
            request += "}";
            unsigned status = 0;
            EXPECT_EQ(Request(request, &status), c.response) << request;
            EXPECT_EQ(status, c.status) << request;
        }
    }
}

// A built-in part needs no library file: the host's library list is left alone,
// while an ordinary request adds the library folder even for an empty list.
TEST_F(LibraryPlacementStepsTest, BuiltinPartsSkipTheDownload)
{
    Request(R"({"verb":"LOAD","commandParameters":{"builtin":true,"attributes":[]}})");
    EXPECT_EQ(Sim::GetLibraryList().listsSet, 0);
    EXPECT_EQ(Sim::GetLibraryList().reloads, 0);
    Request(R"({"verb":"LOAD","commandParameters":{"builtin":false,"attributes":[]}})");
    EXPECT_EQ(Sim::GetLibraryList().listsSet, 1);
}

}  // namespace
