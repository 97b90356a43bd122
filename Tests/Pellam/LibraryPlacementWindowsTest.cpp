// LOAD and LOAD-MODULES put the browser aside and the host's window in front.
#include "Support/ShellFixture.hpp"

#include "Pellam/Dispatcher.hpp"
#include "Sim/HostWindows.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

namespace {

class LibraryPlacementWindowsTest : public ShellFixture {};

TEST_F(LibraryPlacementWindowsTest, BrowserIsMinimisedAndTheHostBroughtForward)
{
    for (const char* verb : {"LOAD", "LOAD-MODULES"}) {
        HWND browser = Win::Testing::CreateWindowOwnedBy(4242, "FakeBrowser", &BrowserInbox::Proc);
        // The browser starts maximised and in front, so finding it minimised and behind the host's
        // window afterwards must be the work of ProcessRequest.
        ShowWindow(browser, SW_SHOWMAXIMIZED);
        SetForegroundWindow(browser);
        std::string response;
        // The request has a verb but no commandParameters: the windows are expected to change
        // places even when there is nothing to place.
        ProcessRequest(browser, std::string("{\"verb\":\"") + verb + "\"}", response, "", "");
        WINDOWPLACEMENT placement{};
        ASSERT_TRUE(GetWindowPlacement(browser, &placement));
        EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED)) << verb;
        EXPECT_EQ(GetForegroundWindow(), Sim::GetHostWindows().MainWindow()) << verb;
        // Each verb gets a browser window of its own, so the second pass cannot succeed on the
        // state left by the first.
        DestroyWindow(browser);
    }
}

// The browser steps aside before the request's "Request type:" line, not after it.
TEST_F(LibraryPlacementWindowsTest, BrowserStepsAsideBeforeTheRequestLine)
{
    for (const char* verb : {"LOAD", "LOAD-MODULES"}) {
        HWND browser = Win::Testing::CreateWindowOwnedBy(4242, "FakeBrowser", &BrowserInbox::Proc);
        ShowWindow(browser, SW_SHOWMAXIMIZED);
        SetForegroundWindow(browser);
        // At each report line: was the browser minimised and the host's window in front?
        std::vector<std::pair<bool, bool>> atLine;
        // The hook samples both windows at the moment of each report call, since their state after
        // the request would not show the order. It holds references to browser and atLine, which
        // are local to this pass, so it must not run once the pass is over.
        Calls().OnCall("ACAPI_Report_Write", [&] {
            WINDOWPLACEMENT placement{};
            GetWindowPlacement(browser, &placement);
            atLine.emplace_back(placement.showCmd == SW_SHOWMINIMIZED,
                                GetForegroundWindow() == Sim::GetHostWindows().MainWindow());
        });
        // Emptying the output just before the request lets report[i] and atLine[i] describe the
        // same line; the size check below confirms the pairing.
        Out().Clear();
        std::string response;
        ProcessRequest(browser, std::string("{\"verb\":\"") + verb + "\"}", response, "", "");
        Calls().ClearFaults();
        const std::string line = std::string("Request type: ") + verb;
        ASSERT_EQ(Out().report.size(), atLine.size()) << verb;
        ASSERT_GE(Out().report.size(), 2u) << verb;
        EXPECT_EQ(Out().report[0].text, "A request to addon has arrived.") << verb;
        // The arrival line is written while the browser is still in front, and the verb's line
        // after the change. The two samples together place the switch between those lines.
        EXPECT_EQ(atLine[0], std::make_pair(false, false)) << verb;
        EXPECT_EQ(Out().report[1].text, line) << verb;
        EXPECT_EQ(atLine[1], std::make_pair(true, true)) << verb;
        DestroyWindow(browser);
    }
}

}  // namespace
