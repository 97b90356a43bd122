// Each deliverable in the host runner with the real browser stand-in process:
// menu, palette button, the browser's announcement and requests over the
// window server, the reply envelopes as the browser receives them, then quit.
#include "HostSession.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test works in three steps: Write puts the input files into the fixture's dir, Run starts
// the host with them on its command line, and the printed lines are compared with envelopes built
// by Reply. The test parameter is the host build, so an expected text that depends on the build
// must use GetParam().
class BrowserSessionTest : public HostSessionTest {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir + "/" + name;
        // Binary mode keeps the line ends as written. The temporary stream closes at the end of
        // this statement, so the file is complete before its path is handed to the host.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the host runner (bounded in time); gives its standard output by lines.
    std::vector<std::string> Run(const std::string& arguments, int* exitCode = nullptr)
    {
        return Lines(RunHost(arguments, exitCode));
    }

    // The response is inserted verbatim, so the caller must pass it already escaped for a JSON
    // string. Comparisons are exact, which makes the spaces after the commas part of the
    // expectation.
    static std::string Reply(const std::string& id, const std::string& escapedResponse)
    {
        return "{\"id\":\"" + id + "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" + escapedResponse +
               "\", \"errorMessage\":\"\"}";
    }
};

TEST_P(BrowserSessionTest, EachRequestLineGetsItsReplyEnvelope)
{
    // The three lines fail in different ways: an unknown verb, an object without a verb, and text
    // that is not JSON. Ids follow the line order, and even the unparsable line uses one up.
    const std::string requests = Write("requests.txt", "{\"verb\":\"NOPE\"}\n{}\nnot json\n");
    int code = 0;
    auto lines = Run("--requests '" + requests + "'", &code);
    EXPECT_EQ(code, 0);
    // An error travels inside the response text; the envelope around it still says Success.
    const std::vector<std::string> expected = {
        Reply("1", R"({\"status\":\"ERR\",\"message\":\"invalid verb in request\"})"),
        Reply("2", R"({\"status\":\"ERR\",\"message\":\"request action parameter missing\"})"),
        Reply("3", R"({\"status\":\"ERR\",\"message\":\"request error\"})"),
    };
    EXPECT_EQ(Replies(lines), expected);
    EXPECT_EQ(lines.back(), "browser: closed");  // WM_CLOSE at the host's quit
    // The browser was started at the path the launch builds, and the host quit closed it.
    EXPECT_TRUE(fs::is_symlink(dir + "/root/ProgramFiles/Tolvane/Zephan Plugins/Common/Browser/1.0.0/"
                                     "Tolvane.BrowserProcess.WinForms.exe"));
}

TEST_P(BrowserSessionTest, CadPlatformTellsTheBuildAndThePluginOfTheSettingsFile)
{
    // Tab and line feed are written as character references because an XML parser turns the bare
    // characters in an attribute into spaces.
    const std::string settings = Write("zephan.config",
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><configuration><appSettings>"
                                       "<add key=\"name\" value=\"Caf\xC3\xA9 &quot;q&quot; a\\b&#9;c&#10;d\"/>"
                                       "<add key=\"version\" value=\"2.03.1\"/></appSettings></configuration>");
    const std::string requests = Write("requests.txt", "{\"verb\":\"GET-CAD-PLATFORM\"}\n");
    auto replies = Replies(Run("--requests '" + requests + "' --zephan-config '" + settings + "'"));
    // The reply as the browser receives it: the name escaped once in the reply and once more in the envelope.
    const std::string response = R"({\"cadPlatform\":\"archicad\",\"version\":\")" + std::to_string(GetParam()) +
                                 R"(\", \"currentLocale\":  \"ENG\", \"plugin\":{\"name\":\"Caf)" "\xC3\xA9" +
                                 R"( \\\"q\\\" a\\\\b\\tc\\nd\", \"version\":\"2.03.1\"}})";
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], Reply("1", response));
}

TEST_P(BrowserSessionTest, RefusedConfigurationValuesLeaveTheDefaults)
{
    const std::string config = Write("config.ini", "VerboseMode\nbrowser=../../elsewhere\nplugin=a\"b\n");
    const std::string requests = Write("requests.txt", "{}\n");
    auto lines = Run("--requests '" + requests + "' --config-ini '" + config + "'");
    EXPECT_EQ(Replies(lines).size(), 1u);  // the browser of the default version was started
    int refused = 0;
    for (const auto& l : lines) refused += l.find("value is refused") != std::string::npos ? 1 : 0;
    // VerboseMode carries no value, so the two refusals are expected from the browser and plugin
    // lines.
    EXPECT_EQ(refused, 2);
}

TEST_P(BrowserSessionTest, LargeMessagesCrossTheProcessBoundary)
{
    // 3 << 20 gives 3,145,728 padding characters in one request line. The short {} after it shows
    // that requests are still answered once the large one is through.
    const std::string requests =
        Write("requests.txt", "{\"verb\":\"NOPE\",\"pad\":\"" + std::string(3 << 20, 'x') + "\"}\n{}\n");
    auto replies = Replies(Run("--requests '" + requests + "'"));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Reply("1", R"({\"status\":\"ERR\",\"message\":\"invalid verb in request\"})"));
}

TEST_P(BrowserSessionTest, MessagesThatGetNoReply)
{
    const std::string raw = Write("raw.txt",
                                  "hwnd:12345\n"
                                  "close:\n"
                                  "[1,2,3]\n"
                                  "\"just text\"\n"
                                  " hwnd:1\n"
                                  "@foreign-tag {\"Id\":\"f\",\"Request\":\"{}\"}\n"
                                  "{\"Id\":\"last\",\"Request\":\"{}\"}\n");
    const std::string config = Write("config.ini", "VerboseMode\n");
    auto lines = Run("--raw '" + raw + "' --config-ini '" + config + "'");
    std::vector<std::string> sentOrReply;
    for (const auto& l : lines)
        if (l.rfind("sent: ", 0) == 0 || l.rfind("{\"id\":", 0) == 0) sentOrReply.push_back(l);
    ASSERT_EQ(sentOrReply.size(), 8u) << ::testing::PrintToString(lines);
    // Only the last envelope is answered, right after it was sent.
    EXPECT_EQ(sentOrReply.back(), Reply("last", R"({\"status\":\"ERR\",\"message\":\"request action parameter missing\"})"));
    for (size_t i = 0; i + 1 < sentOrReply.size(); ++i) EXPECT_EQ(sentOrReply[i].rfind("sent: ", 0), 0u) << i;
    bool ignoredAnnouncement = false;
    for (const auto& l : lines)
        ignoredAnnouncement = ignoredAnnouncement || l.find("not of the started browser is ignored") != std::string::npos;
    EXPECT_TRUE(ignoredAnnouncement);
}

// The browser's wParam is not read: an envelope sent with 0 or from another of its
// windows is served, and the reply reaches the announced window. An announcement
// of a window of another process (the host's palette) is ignored, so the replies
// still reach the browser.
TEST_P(BrowserSessionTest, RequestsAreServedWhateverTheirWParam)
{
    const std::string raw = Write("raw.txt",
                                  "@announce-palette\n"
                                  "@no-sender {\"Id\":\"zero\",\"Request\":\"{}\"}\n"
                                  "@other-window {\"Id\":\"other\",\"Request\":\"{}\"}\n"
                                  "hwnd:0\n"
                                  "{\"Id\":\"own\",\"Request\":\"{}\"}\n");
    const std::string config = Write("config.ini", "VerboseMode\n");
    auto lines = Run("--raw '" + raw + "' --config-ini '" + config + "'");
    const std::string response = R"({\"status\":\"ERR\",\"message\":\"request action parameter missing\"})";
    const std::vector<std::string> expected = {Reply("zero", response), Reply("other", response), Reply("own", response)};
    EXPECT_EQ(Replies(lines), expected) << ::testing::PrintToString(lines);
    int ignored = 0;
    for (const auto& l : lines) ignored += l.find("not of the started browser is ignored") != std::string::npos ? 1 : 0;
    EXPECT_EQ(ignored, 2);
}

TEST_P(BrowserSessionTest, PaletteActionsOfTheRunner)
{
    auto lines = Run("--action palette:7 --action menu --action palette:7 --action close-palette "
                     "--action palette:7 --action palette:6 --action palette:7 --action palette:3 --action palette:7");
    std::vector<std::string> visible;
    for (const auto& l : lines)
        if (l.rfind("palette visible: ", 0) == 0) visible.push_back(l.substr(17));
    // The values line up with the five palette:7 actions: false at first, true after menu, false
    // after close-palette, still false after palette:6, and true after palette:3.
    EXPECT_EQ(visible, (std::vector<std::string>{"false", "true", "false", "false", "true"}));
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, BrowserSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
