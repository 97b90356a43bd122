#include "Api/APIErrors.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Sim/ProjectInfo.hpp"
#include "Support/AddonFixture.hpp"

namespace {

// State() is reached by other tests too, so the two plugin texts changed here are saved before and
// put back after each test.
class PlatformInfoTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        savedName = State().pluginName;
        savedVersion = State().pluginVersion;
    }
    void TearDown() override
    {
        // Put back before the base class tears down, the reverse of the order in SetUp.
        State().pluginName = savedName;
        State().pluginVersion = savedVersion;
        AddonFixture::TearDown();
    }
    std::string savedName, savedVersion;
};

const std::string kVersion = std::to_string(API_HostVersion);

// The spacing belongs to the expected text: one space before "currentLocale", two after its colon,
// and no line feed at the end.
TEST_F(PlatformInfoTest, CadPlatformReplyHasItsFixedForm)
{
    Sim::GetProjectInfo().language = "DEU";
    State().pluginName = "Tolvane";
    State().pluginVersion = "1.2.3";
    unsigned status = 9;
    const std::string reply = Request(R"({"verb":"GET-CAD-PLATFORM"})", &status);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(reply, "{\"cadPlatform\":\"archicad\",\"version\":\"" + kVersion +
                         "\", \"currentLocale\":  \"DEU\", \"plugin\":{\"name\":\"Tolvane\", \"version\":\"1.2.3\"}}");
    EXPECT_TRUE(Out().ReportContains("Request type: GET-CAD-PLATFORM"));
    EXPECT_TRUE(Out().ReportContains("Response = " + reply));
    // One request asks the host once.
    EXPECT_EQ(Calls().Count("ACAPI_GetApplicationInfo"), 1);
}

TEST_F(PlatformInfoTest, CadPlatformLanguageIsEngWhenTheHostGivesNone)
{
    // Set to something other than the fallback, so that "ENG" in the reply can only come from the
    // failed call.
    Sim::GetProjectInfo().language = "ITA";
    Calls().FailOn("ACAPI_GetApplicationInfo", APIERR_GENERAL);
    const Json::Value reply = ParseJson(Request(R"({"verb":"GET-CAD-PLATFORM"})"));
    EXPECT_EQ(reply["currentLocale"].asString(), "ENG");
    EXPECT_EQ(reply["version"].asString(), kVersion);
}

TEST_F(PlatformInfoTest, CadPlatformTextsAreEscapedUtf8AndNeverCut)
{
    // The rows cover quotes, a backslash with a tab, a character outside ASCII and a long text. In
    // the third row the single byte E9 has to become the two bytes C3 A9. In the last one the
    // quote comes after 400 characters, so a cut reply would lose it.
    struct {
        std::string name;      // in the system code page, as the settings keep it
        std::string expected;  // as the browser reads it back
    } cases[] = {
        {"Tol\"vane", "Tol\"vane"},
        {"back\\slash\ttab", "back\\slash\ttab"},
        {"caf\xE9", "caf\xC3\xA9"},
        {std::string(400, 'n') + "\"", std::string(400, 'n') + "\""},
    };
    Sim::GetProjectInfo().language = u"fran\u00E7ais \"FR\"";
    for (const auto& c : cases) {
        Out().Clear();
        State().pluginName = c.name;
        State().pluginVersion = "2\"0";
        const std::string text = Request(R"({"verb":"GET-CAD-PLATFORM"})");
        Json::Value reply;
        Json::Reader reader;
        ASSERT_TRUE(reader.parse(text, reply, false)) << text;
        EXPECT_EQ(reply["plugin"]["name"].asString(), c.expected);
        EXPECT_EQ(reply["plugin"]["version"].asString(), "2\"0");
        // The literal is split because a hexadecimal escape takes in every hex digit that follows:
        // the "a" of "ais" would otherwise become part of it.
        EXPECT_EQ(reply["currentLocale"].asString(), "fran\xC3\xA7" "ais \"FR\"");
        EXPECT_EQ(reply["cadPlatform"].asString(), "archicad");
    }
    // Only the verbose echo keeps the 255 bytes of its line.
    bool echoed = false;
    // The report was cleared at the start of each pass, so it holds the echo of the last row
    // alone. That row must stay last, since its long name is what pushes the line past 255 bytes.
    for (const auto& line : Out().report) {
        if (line.text.rfind("Response = ", 0) != 0) continue;
        echoed = true;
        EXPECT_EQ(line.text.size(), 255u);
    }
    EXPECT_TRUE(echoed);
}

// The address is street and city joined by ", ", and the separator stays even when both are empty.
// All members are present with empty texts.
TEST_F(PlatformInfoTest, ProjectMetadataWithEmptyNotes)
{
    unsigned status = 9;
    EXPECT_EQ(Request(R"({"verb":"GET-PROJECT-METADATA"})", &status),
              R"({"guid":"","versionGuid":"","saveCounter":"","address":", ","author":"","buildingName":"",)"
              R"("clientName":"","issueDate":"","name":"","number":"","organizationDescription":"",)"
              R"("organizationName":"","status":""})");
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(Out().ReportContains("Request type: GET-PROJECT-METADATA"));
    // This verb does not echo its reply in the report, unlike GET-CAD-PLATFORM.
    EXPECT_FALSE(Out().ReportContains("Response ="));
}

TEST_F(PlatformInfoTest, ProjectMetadataMapsEveryNote)
{
    Sim::ProjectNotes& n = Sim::GetProjectInfo().notes;
    n.client = "Client";
    // Feeds two members, buildingName and name, and brings a quote into both.
    n.projectName = "Tower \"A\"";
    n.company = "Firm";
    n.street = "Main Street 1";
    n.city = "Z\xFCrich";
    // Country, draftsmen and keywords are filled although the reply has no member for them; the
    // exact comparison below shows that they do not slip into another one.
    n.country = "CH";
    n.code = "P-42";
    n.architect = "Architect";
    n.draftsmen = "Draftsmen";
    n.projectStatus = "Draft";
    n.dateOfIssue = "2026-12-27";
    n.keywords = "keys";
    n.notes = "line one\nline two";
    const std::string text = Request(R"({"verb":"GET-PROJECT-METADATA"})");
    EXPECT_EQ(text, "{\"guid\":\"\",\"versionGuid\":\"\",\"saveCounter\":\"\",\"address\":\"Main Street 1, Z\xC3\xBCrich\","
                    "\"author\":\"Architect\",\"buildingName\":\"Tower \\\"A\\\"\",\"clientName\":\"Client\","
                    "\"issueDate\":\"2026-12-27\",\"name\":\"Tower \\\"A\\\"\",\"number\":\"P-42\","
                    "\"organizationDescription\":\"line one\\nline two\",\"organizationName\":\"Firm\","
                    "\"status\":\"Draft\"}");
    const Json::Value reply = ParseJson(text);
    EXPECT_EQ(reply["buildingName"], reply["name"]);
}

TEST_F(PlatformInfoTest, ProjectMetadataWhenTheHostGivesNoNotes)
{
    // A filled note makes the empty clientName below meaningful: it shows that nothing is taken
    // from the notes once the call has failed.
    Sim::GetProjectInfo().notes.client = "Client";
    Calls().FailOn("ACAPI_GetProjectNotes", APIERR_GENERAL);
    const Json::Value reply = ParseJson(Request(R"({"verb":"GET-PROJECT-METADATA"})"));
    ASSERT_TRUE(reply.isObject());
    EXPECT_EQ(reply["clientName"].asString(), "");
    EXPECT_EQ(reply["address"].asString(), ", ");
}

}  // namespace
