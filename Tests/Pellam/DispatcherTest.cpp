#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Dispatcher.hpp"
#include "Pellam/VerbSteps.hpp"
#include "Support/AddonFixture.hpp"


namespace {

// These three replies all come with status 9, so only the message tells them apart. They are
// compared as whole strings, which pins member order and spacing too.
const std::string kRequestError = R"({"status":"ERR","message":"request error"})";
const std::string kMissingVerb = R"({"status":"ERR","message":"request action parameter missing"})";
const std::string kInvalidVerb = R"({"status":"ERR","message":"invalid verb in request"})";

class DispatcherTest : public AddonFixture {};

TEST_F(DispatcherTest, RootsThatAreNeitherObjectNorArrayAreRequestErrors)
{
    // The empty string is no JSON at all and the others are JSON scalars, yet they share one
    // answer. The arrival line is expected as well, so a request is announced even when its root
    // is refused.
    for (const char* text : {"", "42", "\"GET\"", "null", "true", "-3.5"}) {
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Request(text, &status), kRequestError) << text;
        EXPECT_EQ(status, 9u) << text;
        EXPECT_TRUE(Out().ReportContains("Error: unknown request format.")) << text;
        EXPECT_TRUE(Out().ReportContains("A request to addon has arrived.")) << text;
    }
}

TEST_F(DispatcherTest, EmptyArrayIsAnEmptyLegacyBatch)
{
    unsigned status = 1;
    EXPECT_EQ(Request("[]", &status), R"({"status":"OK"})");
    EXPECT_EQ(status, 0u);
}

TEST_F(DispatcherTest, MissingOrNonTextVerb)
{
    // An absent verb, a verb of another JSON type and a key in the wrong case give one answer. The
    // number 5 is therefore not turned into text and looked up, which would end in the
    // invalid-verb reply instead.
    for (const char* text : {"{}", R"({"verb":5})", R"({"verb":null})", R"({"verb":["GET"]})", R"({"Verb":"GET"})"}) {
        Out().Clear();
        unsigned status = 0;
        EXPECT_EQ(Request(text, &status), kMissingVerb) << text;
        EXPECT_EQ(status, 9u);
        EXPECT_TRUE(Out().ReportContains("Error: request action parameter is missing.")) << text;
    }
}

TEST_F(DispatcherTest, VerbsCompareExactly)
{
    // Each text is a near miss of a real verb: other case, a blank at either end, one letter short
    // (LOAD-MODULE) or one too many (GET-SELECTIONS). The doubled backslash leaves a JSON escape
    // in the request, so the parsed verb is GET-PROJECT plus a NUL character; a comparison that
    // stops at the first NUL would accept it.
    for (const char* verb : {"get-project", "GET ", " GET", "GET-PROJECT\\u0000", "Get", "LOAD-MODULE", "GET-SELECTIONS"}) {
        Out().Clear();
        unsigned status = 0;
        std::string request = std::string(R"({"verb":")") + verb + "\"}";
        EXPECT_EQ(Request(request, &status), kInvalidVerb) << verb;
        EXPECT_EQ(status, 9u);
        EXPECT_TRUE(Out().ReportContains("Error: request action is invalid.")) << verb;
    }
}

TEST_F(DispatcherTest, TableHoldsEveryVerbOnceInItsOrder)
{
    const std::vector<std::pair<std::string, bool>> expected = {
        {"GET-CAD-PLATFORM", true}, {"GET-PROJECT-METADATA", true}, {"GET", true}, {"GET-SELECTION", true},
        {"GET-SELECTED-COMPOSITES", true}, {"GET-PROJECT", true}, {"LOAD-PROJECT", true}, {"UPDATE-PROJECT", true},
        {"GET-META", true}, {"SET-META", true}, {"GET-SELECTED-SLAB", true}, {"REPLACE-SLAB", true},
        {"LIST-MATERIAL-PROPERTIES", false}, {"IMPORT-BUILDING-MATERIAL", false}, {"IMPORT-COMPOSITE", false},
        {"LOAD-COMPOSITE", true}, {"MODIFY-COMPOSITES", true}, {"UPDATE-SELECTED-COMPOSITE", true},
        {"UPDATE-SELECTED-COMPOSITES", true}, {"UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", true}, {"LOAD", true},
        {"LOAD-MODULES", true}, {"GET-CONTENT-VERSION", false}, {"CREATE-PARAMETER", false},
        {"UPDATE-PARAMETER", false}, {"CREATE-PARAMETERS", false}, {"UPDATE-PARAMETERS", false}};
    // Stops the test on a size mismatch, because the loop below indexes both tables with one
    // counter and could read past the shorter one.
    ASSERT_EQ(kVerbTableSize, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kVerbTable[i].verb, expected[i].first) << i;
        EXPECT_EQ(kVerbTable[i].verbose, expected[i].second) << expected[i].first;
    }
}

TEST_F(DispatcherTest, EachVerbIsRecognisedWithItsVerboseLine)
{
    for (size_t i = 0; i < kVerbTableSize; ++i) {
        const VerbRow& row = kVerbTable[i];
        Out().Clear();
        Request(std::string(R"({"verb":")") + row.verb + "\"}");
        EXPECT_FALSE(Out().ReportContains("Error: request action is invalid.")) << row.verb;
        // Compares two booleans, so it checks both ways: LOAD must write its line, and a row with
        // verbose false, such as GET-CONTENT-VERSION, must not.
        EXPECT_EQ(Out().ReportContains(std::string("Request type: ") + row.verb), row.verbose) << row.verb;
    }
}

// The absent commandParameters (the integer 0) is refused as malformed before any
// member is read from it, so no JSON library exception is raised.
TEST_F(DispatcherTest, ImportBuildingMaterialWithoutParametersIsMalformed)
{
    unsigned status = 0;
    EXPECT_EQ(Request(R"({"verb":"IMPORT-BUILDING-MATERIAL"})", &status),
              R"({"status":"ERR","message":"json format error"})");
    EXPECT_EQ(status, 6u);
    EXPECT_FALSE(Out().ReportContains("Error: the request failed with")) << Out().ReportText();
}

TEST_F(DispatcherTest, ParameterVerbsNeedExactlyOneSelectedObject)
{
    for (const char* verb : {"CREATE-PARAMETER", "UPDATE-PARAMETER", "CREATE-PARAMETERS", "UPDATE-PARAMETERS"}) {
        // Zero and two lie on either side of the one permitted object.
        for (int selected : {0, 2}) {
            Out().Clear();
            std::vector<API_Guid> guids;
            for (int i = 0; i < selected; ++i) guids.push_back(Elements().Create(API_ObjectID));
            Elements().Select(guids);
            unsigned status = 0;
            // The reply text is empty here, not a status object; the failure shows in status 11
            // and in the alert.
            EXPECT_EQ(Request(std::string(R"({"verb":")") + verb + "\"}", &status), "") << verb;
            EXPECT_EQ(status, 11u) << verb;
            // Calling back() on an empty vector is undefined, so the test has to stop here if no
            // alert was raised.
            ASSERT_FALSE(Out().alerts.empty());
            EXPECT_EQ(Out().alerts.back(), "Exactly one object need to be selected!");
        }
    }
}

TEST_F(DispatcherTest, VerboseLinesNeedVerboseMode)
{
    State().verboseMode = false;
    Request("42");
    Request(R"({"verb":"GET"})");
    // Both requests fail, and with verbose mode off even their error lines must stay out of the
    // report.
    EXPECT_TRUE(Out().report.empty());
}

TEST_F(DispatcherTest, AbsentMembersDefaultToTheIntegerZero)
{
    Json::Value object(Json::objectValue);
    object["present"] = Json::Value();
    EXPECT_TRUE(Member(object, "absent").isIntegral());
    EXPECT_EQ(Member(object, "absent").asInt(), 0);
    EXPECT_FALSE(Member(object, "absent").isObject());
    // A member that is present but null stays null, so a caller can tell it from an absent one.
    EXPECT_TRUE(Member(object, "present").isNull());
    EXPECT_TRUE(Member(Json::Value(), "absent").isIntegral());
}

}  // namespace
