// The bridge: announcements, envelopes and the reply envelope byte for byte.
#include "Support/ShellFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Bridge.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/BrowserLaunch.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <string>

namespace {

// Plays the procedure the palette window had before the bridge. It answers 77 to one message and 0
// to the others, so a 77 coming back proves that a message was passed on to it.
LRESULT SavedProcCalls(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_USER + 7 ? 77 : 0;
}

class BridgeTest : public ShellFixture {
protected:
    // The order matters: the menu choice must come first because it provides the palette window
    // that is subclassed here and sets the configuration values that would overwrite verboseMode.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(ChooseMenu(), NoError);
        State().verboseMode = true;  // the first menu choice set the configuration's default
        // As the launch leaves it: the palette window subclassed, a browser process started.
        SetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SavedProcCalls));
        // SetWindowLongPtrA returns the procedure it replaces. With SavedProcCalls installed just
        // before, that is the value stored here, and BridgeWindowProc is left in front of it.
        State().savedPaletteWindowProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BridgeWindowProc)));
        State().subclassedPaletteWindow = PaletteWindow();
        State().browserProcessId = 4242;
        // Starting from 1 lets the tests tell the two outcomes apart: an accepted announcement
        // takes it to 0, a refused one leaves it at 1.
        State().browserLaunchPending = 1;
        browser = FakeBrowserWindow(&BrowserInbox::Proc);
    }

    // An announcement is "hwnd:" and the window handle as a decimal number. The same window is
    // also passed as the sender. Tests that expect a reply call this first, since envelopes are
    // served only for the known browser window.
    void Announce() { SendBridge("hwnd:" + std::to_string(reinterpret_cast<std::intptr_t>(browser)), browser); }

    HWND browser = nullptr;
};

TEST(ReplyEnvelope, IsBuiltByteForByteWithJsonStringEscaping)
{
    struct Case {
        std::string id, response, expected;
    };
    const Case cases[] = {
        {"7", "", R"({"id":"7", "status":"Success", "progress":100, "response":"", "errorMessage":""})"},
        {"", R"({"status":"OK"})",
         R"({"id":"", "status":"Success", "progress":100, "response":"{\"status\":\"OK\"}", "errorMessage":""})"},
        {"a\"b\\c", "line\nend\r\t\b\f",
         R"({"id":"a\"b\\c", "status":"Success", "progress":100, "response":"line\nend\r\t\b\f", "errorMessage":""})"},
        {std::string("\x01\x1f", 2), "\xC3\xA9",
         "{\"id\":\"\\u0001\\u001f\", \"status\":\"Success\", \"progress\":100, \"response\":\"\xC3\xA9\", "
         "\"errorMessage\":\"\"}"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildReplyEnvelope(c.id, c.response), c.expected);
    // The fixed pieces: 7, 51 and 21 characters.
    const std::string empty = BuildReplyEnvelope("", "");
    // With both values empty only the fixed text remains, 79 characters, so a single added or lost
    // space changes the size.
    EXPECT_EQ(empty.size(), 7u + 51u + 21u);
}

TEST(ReplyEnvelope, EveryByteIsEscapedAsTheTextHelperEscapesIt)
{
    std::string every;
    for (int round = 0; round < 3; ++round)
        for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    const std::string expected = "{\"id\":\"" + GS::EscapeJsonString(every) +
                                 "\", \"status\":\"Success\", \"progress\":100, \"response\":\"" +
                                 GS::EscapeJsonString(every.substr(1)) + "\", \"errorMessage\":\"\"}";
    const std::string reply = BuildReplyEnvelope(every, every.substr(1));
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(reply.size(), expected.size());
}

TEST(ReplyEnvelope, DecodesBackToTheResponse)
{
    // The text mixes quotes, a newline and backslashes, and ends in a backslash. Left unescaped,
    // that last one would swallow the closing quote of the response and the envelope would not
    // parse.
    const std::string response = "{\"a\":\"x\\\\y\"}\n\"quoted\"\\";
    Json::Value reply = ParseJson(BuildReplyEnvelope("9", response));
    EXPECT_EQ(reply["response"].asString(), response);
    EXPECT_EQ(reply["id"].asString(), "9");
}

TEST(EnvelopeMembers, AreReadAsText)
{
    // The left side is JSON source, the right side the text taken from it. Strings, numbers and
    // booleans have a text form, so 42 gives "42"; null, arrays and objects give empty text
    // instead of an error.
    const std::pair<const char*, const char*> cases[] = {
        {"\"7\"", "7"}, {"42", "42"}, {"true", "true"}, {"null", ""}, {"[1,2]", ""}, {"{\"a\":1}", ""},
    };
    for (const auto& [json, text] : cases) EXPECT_EQ(EnvelopeText(json), text) << json;
}

TEST_F(BridgeTest, AnnouncementOfTheStartedBrowserIsAccepted)
{
    Announce();
    EXPECT_EQ(State().browserWindow, browser);
    EXPECT_EQ(State().browserLaunchPending, 0);
    EXPECT_TRUE(BrowserInbox::replies.empty());
}

TEST_F(BridgeTest, AnnouncementsOfOtherWindowsAreIgnored)
{
    HWND foreign = Win::Testing::CreateWindowOwnedBy(777, "Other", &BrowserInbox::Proc);
    for (const std::string& text : {"hwnd:" + std::to_string(reinterpret_cast<std::intptr_t>(foreign)),
                                    std::string("hwnd:"), std::string("hwnd:0"), std::string("hwnd:999999")}) {
        Out().Clear();
        SendBridge(text, foreign);
        EXPECT_EQ(State().browserWindow, nullptr) << text;
        EXPECT_EQ(State().browserLaunchPending, 1) << text;
        EXPECT_TRUE(Out().ReportContains("not of the started browser")) << text;
    }
    DestroyWindow(foreign);
}

TEST_F(BridgeTest, EnvelopeIsServedAndAnsweredOnce)
{
    Announce();
    // Request is JSON text held inside a JSON string, so it is parsed twice: once as the envelope
    // and once as the request. The response is likewise escaped once more when it is put into the
    // reply.
    SendBridge(R"({"Id":"7","Request":"{\"verb\":\"NOPE\"}"})", browser);
    ASSERT_EQ(BrowserInbox::replies.size(), 1u);
    const std::string expected =
        R"({"id":"7", "status":"Success", "progress":100, "response":"{\"status\":\"ERR\",\"message\":\"invalid verb in request\"}", "errorMessage":""})";
    EXPECT_EQ(BrowserInbox::replies[0], expected + std::string(1, '\0'));  // sent with its terminating zero
    EXPECT_TRUE(Out().ReportContains("A request to addon has arrived."));
}

TEST_F(BridgeTest, NumericIdAndMissingRequest)
{
    Announce();
    SendBridge(R"({"Id":42})", browser);
    ASSERT_EQ(BrowserInbox::replies.size(), 1u);
    // Taking c_str() drops the terminating zero that the reply carries, which would otherwise be
    // handed to the parser as part of the text.
    Json::Value reply = ParseJson(BrowserInbox::replies[0].c_str());
    EXPECT_EQ(reply["id"].asString(), "42");
    EXPECT_EQ(reply["response"].asString(), R"({"status":"ERR","message":"request error"})");  // the empty request
}

TEST_F(BridgeTest, ArrayOrObjectMembersAreEmptyTextAndNothingEscapes)
{
    Announce();
    // Here Request is an object and not a string holding JSON. It is not unwrapped: it becomes
    // empty text, so the valid-looking GET inside is never run and the answer is the one for an
    // empty request.
    SendBridge(R"({"Id":[1,2],"Request":{"verb":"GET"}})", browser);
    ASSERT_EQ(BrowserInbox::replies.size(), 1u);
    EXPECT_EQ(BrowserInbox::replies[0],
              std::string(R"({"id":"", "status":"Success", "progress":100, )"
                          R"("response":"{\"status\":\"ERR\",\"message\":\"request error\"}", "errorMessage":""})") +
                  '\0');
}

TEST_F(BridgeTest, MessagesWithoutReply)
{
    Announce();
    const std::string noReply[] = {"close:", "close:anything", " hwnd:1", "[1,2,3]", "\"text\"", "not json", "",
                                   std::string(100000, '[')};  // nesting beyond the reader's limit
    for (const auto& text : noReply) {
        // The known browser window is noted before each message because a message without a reply
        // must not change it either. " hwnd:1" shows this: with a space in front it does not count
        // as an announcement.
        HWND before = State().browserWindow;
        Out().Clear();
        EXPECT_EQ(SendBridge(text, browser), 0) << text;
        EXPECT_EQ(State().browserWindow, before) << text;
        // Whatever the parse gives, only the announcements and "close:" go without the verbose line.
        const bool parsed = text.rfind("close:", 0) != 0;
        // A search with rfind from position 0 can match only at the front, so "close:anything"
        // counts as a close message. The other texts, even the empty one, are expected to write
        // the verbose line although nothing is served.
        EXPECT_EQ(Out().ReportContains("A request to addon has arrived."), parsed) << text.substr(0, 20);
        EXPECT_FALSE(Out().ReportContains("failed to serve")) << text.substr(0, 20);
    }
    EXPECT_TRUE(BrowserInbox::replies.empty());
}

TEST_F(BridgeTest, ForeignTagIsSwallowed)
{
    Announce();
    // The envelope and the sender are both acceptable; only the registered message number in the
    // copy data differs. The result is 0 and no reply is sent.
    EXPECT_EQ(SendBridge(R"({"Id":"1","Request":"{}"})", browser, RegisterWindowMessageA("Another")), 0);
    EXPECT_TRUE(BrowserInbox::replies.empty());
}

// The sender's wParam proves nothing and is not read: a request is served from
// any window, 0 included; the reply goes to the announced browser window.
TEST_F(BridgeTest, RequestsAreServedWhateverTheirWParam)
{
    Announce();
    HWND other = FakeBrowserWindow(&BrowserInbox::Proc);
    const HWND senders[] = {browser, other, nullptr, reinterpret_cast<HWND>(static_cast<std::intptr_t>(987654))};
    for (HWND sender : senders) {
        BrowserInbox::replies.clear();
        SendBridge(R"({"Id":"1","Request":"{\"verb\":\"NOPE\"}"})", sender);
        ASSERT_EQ(BrowserInbox::replies.size(), 1u) << reinterpret_cast<std::intptr_t>(sender);
        EXPECT_EQ(ParseJson(BrowserInbox::replies[0].c_str())["response"].asString(),
                  R"({"status":"ERR","message":"invalid verb in request"})");
    }
    DestroyWindow(other);
}

// Before any accepted announcement requests are still served; their replies reach no window.
TEST_F(BridgeTest, RequestsBeforeTheAnnouncementAreServedWithoutReply)
{
    Out().Clear();
    SendBridge(R"({"Id":"1","Request":"{\"verb\":\"GET-CAD-PLATFORM\"}"})", nullptr);
    EXPECT_TRUE(Out().ReportContains("A request to addon has arrived."));
    EXPECT_EQ(Calls().Count("ACAPI_GetApplicationInfo"), 1);  // the verb ran
    EXPECT_TRUE(BrowserInbox::replies.empty());
    EXPECT_EQ(State().browserWindow, nullptr);
}

TEST_F(BridgeTest, PayloadIsCutAtItsFirstZeroByte)
{
    Announce();
    const std::string text = std::string(R"({"Id":"5"})") + '\0' + "garbage";
    // The copy data is built by hand so that its length counts all 18 bytes, the zero and
    // "garbage" included. Only the 10 bytes before the zero may be parsed; the reply with id 5
    // shows that the rest did no harm.
    COPYDATASTRUCT data{RegisterWindowMessageA(kBridgeMessageName), static_cast<DWORD>(text.size()),
                        const_cast<char*>(text.data())};
    SendMessageA(PaletteWindow(), WM_COPYDATA, reinterpret_cast<WPARAM>(browser), reinterpret_cast<LPARAM>(&data));
    ASSERT_EQ(BrowserInbox::replies.size(), 1u);
    EXPECT_EQ(ParseJson(BrowserInbox::replies[0].c_str())["id"].asString(), "5");
}

TEST_F(BridgeTest, OtherMessagesGoToTheSavedProcedure)
{
    // The message enters at BridgeWindowProc, which is the window's procedure by now, and the 77
    // can only come from SavedProcCalls behind it.
    EXPECT_EQ(SendMessageA(PaletteWindow(), WM_USER + 7, 0, 0), 77);
}

}  // namespace
