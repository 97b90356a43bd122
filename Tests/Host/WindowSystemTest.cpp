// The Windows stand-in's window system, within one process and across two.
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> received;
// Addresses are kept only to compare with the sender's buffer; the data may be gone once the
// procedure has returned, so they must not be read through.
std::vector<const void*> receivedAt;
std::vector<UINT> messages;

// The copy-data result is dwData plus wParam, so the sender can tell that both arrived; other
// messages give 5.
LRESULT Recorder(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    messages.push_back(message);
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The length comes from cbData, so zero bytes inside the text are kept.
        received.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
        receivedAt.push_back(data->lpData);
        return static_cast<LRESULT>(data->dwData + wParam);
    }
    return 5;
}

// Adds 100 to what Recorder returns, so a single result shows that both procedures ran.
LRESULT Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return 100 + CallWindowProcA(&Recorder, window, message, wParam, lParam);
}

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        received.clear();
        receivedAt.clear();
        messages.clear();
        window = Win::CreateWindow("Test", "t", &Recorder);
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

TEST_F(WindowSystemTest, RegisteredMessagesAreOnePerName)
{
    UINT a = RegisterWindowMessageA("Tolvane Test A");
    // Registered messages start at 0xC000, above WM_USER and the application range, so they can't
    // collide with fixed message numbers.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("Tolvane Test A"), a);
    EXPECT_NE(RegisterWindowMessageA("Tolvane Test B"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST_F(WindowSystemTest, CopyDataReachesTheReceiverAsACopy)
{
    // The explicit length keeps the zero byte in the middle; without it the string would end after
    // "abc".
    std::string text("abc\0def", 7);
    COPYDATASTRUCT data{9, static_cast<DWORD>(text.size()), text.data()};
    // 9 from dwData plus 1 from wParam.
    EXPECT_EQ(SendMessageA(window, WM_COPYDATA, 1, reinterpret_cast<LPARAM>(&data)), 10);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], text);
    EXPECT_NE(receivedAt[0], static_cast<const void*>(text.data()));
    // Copy data can't be posted: the pointer in lParam is only good while the sender waits.
    EXPECT_FALSE(PostMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
}

TEST_F(WindowSystemTest, SubclassingKeepsThePreviousProcedure)
{
    LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&Recorder));
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
    // 100 from Subclass plus 5 from Recorder.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 105);
}

TEST_F(WindowSystemTest, PostedMessagesWaitForThePump)
{
    EXPECT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    EXPECT_TRUE(messages.empty());
    MSG msg{};
    // PM_NOREMOVE leaves the message queued, so the pump below still has it to deliver.
    EXPECT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    Win::PumpMessages(0);
    EXPECT_EQ(messages, std::vector<UINT>{WM_CLOSE});
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x7777), WM_CLOSE, 0, 0));
}

TEST_F(WindowSystemTest, ShowStatePlacementForegroundAndOwner)
{
    struct Step {
        int command;
        UINT placement;
        bool visible;
    };
    // The order matters, as each step starts from the state the last one left. Restoring after a
    // minimize returns to maximized if the window was maximized before it, and a second restore
    // goes to normal; minimized from normal, it restores to normal. A hidden window still reports
    // a placement, and a minimized one counts as visible.
    const Step steps[] = {
        {SW_HIDE, SW_SHOWNORMAL, false},         {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true},
        {SW_MINIMIZE, SW_SHOWMINIMIZED, true},   {SW_RESTORE, SW_SHOWMAXIMIZED, true},
        {SW_RESTORE, SW_SHOWNORMAL, true},       {SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, true},
        {SW_RESTORE, SW_SHOWNORMAL, true},
    };
    for (const auto& s : steps) {
        ShowWindow(window, s.command);
        WINDOWPLACEMENT p{};
        ASSERT_TRUE(GetWindowPlacement(window, &p));
        EXPECT_EQ(p.showCmd, s.placement) << s.command;
        EXPECT_EQ(IsWindowVisible(window) != 0, s.visible) << s.command;
    }
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    EXPECT_EQ(pid, GetCurrentProcessId());
    // Stands for a window of process 4242 without starting one, so the owner lookup must return
    // the recorded id and not this process's own.
    HWND other = Win::Testing::CreateWindowOwnedBy(4242, "Other", &Recorder);
    GetWindowThreadProcessId(other, &pid);
    EXPECT_EQ(pid, 4242u);
    DestroyWindow(other);
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(GetWindowPlacement(other, nullptr));
}

TEST_F(WindowSystemTest, DestroyedForegroundWindowLeavesNone)
{
    HWND w = Win::CreateWindow("Test", "", &Recorder);
    SetForegroundWindow(w);
    EXPECT_TRUE(DestroyWindow(w));
    // The fixture's window still exists, but it isn't moved to the foreground in place of the
    // destroyed one.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(messages, std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(DestroyWindow(w));
}

// Another process joins the window server, owns a window and sends WM_COPYDATA
// to this one; the answer is sent back while the other process waits in its
// SendMessageA, which must serve it before it returns.
HWND peerWindow = nullptr;
// After the fork each process has its own copy of these variables: the child fills peerReply and
// peerTag, the parent peerWindow.
std::string peerReply;
UINT peerTag = 0;

// Answers from inside the call it is serving: wParam carries the sender's window, and the reply
// goes there before this procedure returns. Adding 1000 to Peer's 7 gives the sender 1007, which
// proves the nested call was completed.
LRESULT Host(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA) return 0;
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    received.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
    peerWindow = reinterpret_cast<HWND>(wParam);
    std::string answer = "answer to " + received.back();
    COPYDATASTRUCT reply{data->dwData, static_cast<DWORD>(answer.size()), answer.data()};
    return SendMessageA(peerWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&reply)) + 1000;
}

// Text is stored only if its tag matches, and a close is appended after it, so the final string
// also shows the order of arrival.
LRESULT Peer(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        peerReply += "|closed";
        return 0;
    }
    if (message != WM_COPYDATA) return 0;
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == peerTag) peerReply.assign(static_cast<const char*>(data->lpData), data->cbData);
    return 7;
}

TEST(WindowServerTest, AnotherProcessOwnsWindowsAndExchangesCopyData)
{
    received.clear();
    // Created before the fork, so the child already knows the handle it will send to.
    HWND host = Win::CreateWindow("Host", "", &Host);
    const UINT tag = RegisterWindowMessageA("Tolvane Cross Process");
    const std::string address = Win::StartWindowServer();
    ASSERT_FALSE(address.empty());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Win::StopWindowServer();  // the copy of the parent's server is not ours
        // The child leaves through _exit, so it never runs the rest of the tests or the parent's
        // exit handlers; the codes 10 to 15 tell which step failed.
        if (!Win::ConnectToWindowServer(address)) ::_exit(10);
        peerTag = RegisterWindowMessageA("Tolvane Cross Process");
        // Both processes must get the same number for the same name, or the tag check in Peer
        // would drop the reply.
        if (peerTag != tag) ::_exit(11);
        HWND own = Win::CreateWindow("Peer", "", &Peer);
        std::string text = "hello";
        COPYDATASTRUCT data{peerTag, static_cast<DWORD>(text.size()), text.data()};
        LRESULT r = SendMessageA(host, WM_COPYDATA, reinterpret_cast<WPARAM>(own), reinterpret_cast<LPARAM>(&data));
        if (r != 1007) ::_exit(12);
        if (peerReply != "answer to hello") ::_exit(13);
        if (!IsWindow(host)) ::_exit(14);
        Win::PumpUntil([] { return peerReply.find("|closed") != std::string::npos; }, 5000);
        ::_exit(peerReply == "answer to hello|closed" ? 0 : 15);
    }
    // The child is blocked in its SendMessageA until the parent pumps, so waiting without pumping
    // would leave both stuck.
    ASSERT_TRUE(Win::PumpUntil([] { return peerWindow != nullptr; }, 5000));
    EXPECT_EQ(received, std::vector<std::string>{"hello"});
    DWORD owner = 0;
    GetWindowThreadProcessId(peerWindow, &owner);
    EXPECT_EQ(owner, static_cast<DWORD>(child));
    EXPECT_TRUE(IsWindow(peerWindow));
    EXPECT_TRUE(PostMessageA(peerWindow, WM_CLOSE, 0, 0));
    int status = -1;
    // WNOHANG polls for the child's end between messages; a blocking wait would stop the parent
    // from serving it.
    ASSERT_TRUE(Win::PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 5000));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The process has gone, and its windows with it.
    Win::PumpUntil([] { return !IsWindow(peerWindow); }, 2000);
    EXPECT_FALSE(IsWindow(peerWindow));
    Win::StopWindowServer();
    DestroyWindow(host);
    // Reset so that a repeated run in the same process waits for its own child and not for this
    // old handle.
    peerWindow = nullptr;
}

// Messages of every size cross the socket whole, zero bytes and all, both ways: empty,
// around the frame header, around the staging block, and megabytes.
TEST(WindowServerTest, MessagesOfEverySizeArriveWholeBothWays)
{
    received.clear();
    HWND host = Win::CreateWindow("Host", "", &Host);
    const std::string address = Win::StartWindowServer();
    ASSERT_FALSE(address.empty());
    const std::vector<size_t> sizes = {0, 1, 53, 54, 55, 65535, 65536, 65537, 200000, size_t(9) << 20, 3};
    const auto payload = [](size_t n) {
        std::string text(n, '\0');
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>((i * 131 + n) % 251);  // zero bytes among them
        return text;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Win::StopWindowServer();
        if (!Win::ConnectToWindowServer(address)) ::_exit(10);
        peerTag = RegisterWindowMessageA("Tolvane Cross Process");
        HWND own = Win::CreateWindow("Peer", "", &Peer);
        for (size_t k = 0; k < sizes.size(); ++k) {
            std::string text = payload(sizes[k]);
            peerReply.clear();
            COPYDATASTRUCT data{peerTag, static_cast<DWORD>(text.size()), text.empty() ? nullptr : text.data()};
            if (SendMessageA(host, WM_COPYDATA, reinterpret_cast<WPARAM>(own), reinterpret_cast<LPARAM>(&data)) != 1007)
                ::_exit(20 + static_cast<int>(k));
            if (peerReply != "answer to " + text) ::_exit(40 + static_cast<int>(k));
        }
        ::_exit(0);
    }
    int status = -1;
    ASSERT_TRUE(Win::PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(received.size(), sizes.size());
    for (size_t k = 0; k < sizes.size(); ++k) EXPECT_EQ(received[k], payload(sizes[k])) << sizes[k] << " bytes";
    Win::StopWindowServer();
    DestroyWindow(host);
    peerWindow = nullptr;
}

TEST(WindowServerTest, AProcessOfAnotherUserIsNotServed)
{
    // Only root may switch to another user, so the test is skipped for anyone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start a process of another user";
    const std::string address = Win::StartWindowServer();
    ASSERT_FALSE(address.empty());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Win::StopWindowServer();
        // The group is changed first, because after setuid the process no longer has the right to
        // do it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        if (!Win::ConnectToWindowServer(address)) ::_exit(0);  // refused at once
        // Connected at the socket, but the server answers nothing of another user.
        ::_exit(RegisterWindowMessageA("Tolvane Other User") == 0 ? 0 : 11);
    }
    int status = -1;
    ASSERT_TRUE(Win::PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
    Win::StopWindowServer();
    ASSERT_TRUE(WIFEXITED(status));
    // 10 means the switch of user failed, so nothing was tested; a refused connection and an
    // unanswered request both end with 0.
    if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
