// The request checks of LOAD and LOAD-MODULES before any library file is fetched.
#include "Support/AddonFixture.hpp"

namespace {

class LibraryPlacementStepsTest : public AddonFixture {};

TEST_F(LibraryPlacementStepsTest, RequestChecksInTheirOrder)
{
    const std::string jsonObjectError = R"({"status":"ERR","message":"json object error"})";
    const std::string dependenciesError = R"({"status":"ERR","message":"object library dependencies download error"})";
    const std::string downloadError = R"({"status":"ERR","message":"object library download error"})";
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
        {R"({"dependencies":[{"url":""}]})", downloadError, 1},
        {R"({"dependencies":"not a list"})", downloadError, 1},
        {R"({"dependencies":null})", downloadError, 1},
        {R"({"builtin":1})", downloadError, 1},  // not a boolean: false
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

TEST_F(LibraryPlacementStepsTest, BuiltinPartsSkipTheDownload)
{
    unsigned status = 0;
    std::string response = Request(R"({"verb":"LOAD","commandParameters":{"builtin":true}})", &status);
    EXPECT_FALSE(Out().ReportContains("the library download is not available"));
    EXPECT_NE(response, R"({"status":"OK"})");
    EXPECT_NE(status, 0u);
}

}  // namespace
