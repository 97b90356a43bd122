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
        ShowWindow(browser, SW_SHOWMAXIMIZED);
        SetForegroundWindow(browser);
        std::string response;
        ProcessRequest(browser, std::string("{\"verb\":\"") + verb + "\"}", response, "", "");
        WINDOWPLACEMENT placement{};
        ASSERT_TRUE(GetWindowPlacement(browser, &placement));
        EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED)) << verb;
        EXPECT_EQ(GetForegroundWindow(), Sim::GetHostWindows().MainWindow()) << verb;
        DestroyWindow(browser);
    }
}

}  // namespace
