// The palette button: settings read, browser started with its command line,
// raised when known, and started again when a start went nowhere.
#include "Support/ShellFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Bridge.hpp"
#include "Pellam/BrowserLaunch.hpp"
#include "Pellam/Palette.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinShell.hpp"
#include "Win/WinUser.hpp"

#include <sys/wait.h>

#include <cerrno>

namespace {

class BrowserLaunchTest : public ShellFixture {
protected:
    // The menu choice comes before verboseMode is set because it provides the palette and applies
    // the configuration, which would put the flag back to its default.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(ChooseMenu(), NoError);
        State().verboseMode = true;
    }
    size_t Starts() const { return Win::Testing::StartedPrograms().size(); }
    // Call this after a button press: the press installs the bridge on the palette window and
    // records the process that the announcing window is checked against. The handle is kept in
    // browser so that tests can minimize or destroy the window.
    void AnnounceFakeBrowser()
    {
        browser = FakeBrowserWindow(&BrowserInbox::Proc);
        SendBridge("hwnd:" + std::to_string(reinterpret_cast<std::intptr_t>(browser)), browser);
        ASSERT_EQ(State().browserWindow, browser);
    }
    HWND browser = nullptr;
};

TEST_F(BrowserLaunchTest, PressStartsTheBrowserWithTheLaunchCommandLine)
{
    // The script sleeps for 20 seconds, so the started process is still running while the test
    // looks at the state.
    InstallBrowserScript("exec sleep 20");
    WriteFile(AddonFolder() + "/zephan.config",
              R"(<configuration><appSettings><add key="name" value="vesk"/><add key="version" value="2.0"/></appSettings></configuration>)");
    ASSERT_TRUE(PressButton());
    ASSERT_EQ(Starts(), 1u);
    const auto& started = Win::Testing::StartedPrograms()[0];
    EXPECT_EQ(started.file, BrowserProgram());
    EXPECT_EQ(started.showCommand, SW_SHOWMAXIMIZED);
    // The arguments are compared in order, beginning with the palette window's handle as a decimal
    // number, which the browser needs to send messages back. The plugin folder is named after the
    // configured "vesk by Tolvane", not after the name "vesk" from the settings file, and ends in
    // the host version.
    const std::vector<std::string> expected = {
        std::to_string(reinterpret_cast<std::intptr_t>(PaletteWindow())), AddonFolder(),
        Root() + "/AppData/Roaming/Tolvane/Zephan Plugins/ArchiCAD/Plugins/vesk by Tolvane/" +
            std::to_string(API_HostVersion),
        "en-US", "true"};
    EXPECT_EQ(started.arguments, expected);
    EXPECT_EQ(State().browserLaunchPending, 1);
    EXPECT_EQ(State().browserProcessId, started.processId);
    EXPECT_EQ(State().pluginName, "vesk");
    EXPECT_EQ(State().pluginVersion, "2.0");
    EXPECT_EQ(GetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BridgeWindowProc));
}

TEST_F(BrowserLaunchTest, ConfiguredFoldersNameTheProgramAndThePluginFolder)
{
    // The two values go to different paths: the browser value selects the program's folder and the
    // plugin value the folder under Plugins, which again ends in the host version.
    State().configPlugin = "MyPlugin";
    State().configBrowser = "2.1.0";
    EXPECT_EQ(GS::UniString(BrowserProgramPath().c_str()).ToCStr(GS::CC_UTF8), BrowserProgram("2.1.0"));
    EXPECT_EQ(GS::UniString(PluginFolderPath().c_str()).ToCStr(GS::CC_UTF8),
              Root() + "/AppData/Roaming/Tolvane/Zephan Plugins/ArchiCAD/Plugins/MyPlugin/" +
                  std::to_string(API_HostVersion));
}

TEST_F(BrowserLaunchTest, APathThatDoesNotFitStartsNothing)
{
    // A value too long for the path limit must not drop out of the path and leave a shorter one.
    const std::string tooLong(300, 'v');
    struct Case {
        const char* name;
        std::string plugin, browser;
    };
    // Only one value is too long in each case, so each path is shown to be checked by itself. 300
    // characters are more than the 260 of the Windows path limit even before the folders around
    // them are added.
    const Case cases[] = {{"browser version", "vesk by Tolvane", tooLong}, {"plugin name", tooLong, "1.0.0"}};
    InstallBrowserScript("exec sleep 20");
    InstallBrowserScript("exec sleep 20", "");  // where a path without the version folder leads
    for (const auto& c : cases) {
        State().configPlugin = c.plugin;
        State().configBrowser = c.browser;
        Out().Clear();
        ASSERT_TRUE(PressButton()) << c.name;
        EXPECT_EQ(Starts(), 0u) << c.name;
        // Pending must be 0 after a refusal, or the second case would be held back as a start
        // under way instead of being tested on its own path.
        EXPECT_EQ(State().browserLaunchPending, 0) << c.name;
        bool alerted = false;
        // The alert flag and the text have to be on the same line, which a plain search of the
        // report would not show.
        for (const auto& line : Out().report) alerted = alerted || (line.alert && line.text.find("too long") != std::string::npos);
        EXPECT_TRUE(alerted) << c.name;
    }
}

TEST_F(BrowserLaunchTest, NoSecondStartWhileTheFirstIsPending)
{
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    ASSERT_TRUE(PressButton());
    // The direct call goes past the button's handling and must still respect the pending start, so
    // the guard does not depend on how the launch was asked for.
    OpenBrowserProcess();
    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(State().browserLaunchPending, 1);
}

TEST_F(BrowserLaunchTest, AStartThatFailsShowsAnAlertAndEndsThePending)
{
    ASSERT_TRUE(PressButton());  // nothing installed at the program's path
    // Pending has to end with the failed start, so that the press after the installation further
    // down can begin a new one.
    EXPECT_EQ(State().browserLaunchPending, 0);
    EXPECT_EQ(Starts(), 0u);
    bool alerted = false;
    for (const auto& line : Out().report) alerted = alerted || (line.alert && line.text.find("could not be started") != std::string::npos);
    EXPECT_TRUE(alerted);
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(BrowserLaunchTest, ABrowserThatEndedWithoutAnnouncingIsStartedAgain)
{
    InstallBrowserScript("exit 0");
    ASSERT_TRUE(PressButton());
    // The second press must find the process already ended. Without this wait it could still be
    // running, the start would count as pending and the number of starts would stay at 1.
    ASSERT_EQ(WaitForSingleObject(State().browserProcess, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(Starts(), 2u);
    EXPECT_TRUE(Out().ReportContains("ended without announcing"));
}

TEST_F(BrowserLaunchTest, AKnownBrowserIsRestoredAndBroughtForward)
{
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    AnnounceFakeBrowser();
    EXPECT_EQ(State().browserLaunchPending, 0);
    // The window is maximized before it is minimized because a restore has to bring back the
    // earlier state. One that always showed the window at normal size would fail the check on
    // showCmd.
    ShowWindow(browser, SW_SHOWMAXIMIZED);
    ShowWindow(browser, SW_MINIMIZE);
    ASSERT_TRUE(PressButton());
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(GetWindowPlacement(browser, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));  // restored to what it was
    EXPECT_EQ(GetForegroundWindow(), browser);
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(BrowserLaunchTest, AClosedBrowserWindowIsForgottenAndTheBrowserStartedAgain)
{
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    AnnounceFakeBrowser();
    // The window goes away without any message to the bridge, so the state still holds its handle.
    // The next press has to notice that the window is gone before it decides between raising and
    // starting.
    DestroyWindow(browser);
    ASSERT_TRUE(PressButton());
    // It is null and not the new browser's window, because the second process has been started but
    // has not announced itself.
    EXPECT_EQ(State().browserWindow, nullptr);
    EXPECT_EQ(Starts(), 2u);
}

// A relaunch lets go of the process handle of the browser before it; kept, the
// handle would leak and the ended browser would never be reaped.
TEST_F(BrowserLaunchTest, ARelaunchReleasesTheEarlierBrowserProcess)
{
    InstallBrowserScript("exit 0");
    ASSERT_TRUE(PressButton());
    ASSERT_EQ(Starts(), 1u);
    // The process id is noted now because the relaunch replaces the one in the state, and the
    // waits below need the first.
    const pid_t first = static_cast<pid_t>(Win::Testing::StartedPrograms()[0].processId);
    AnnounceFakeBrowser();
    siginfo_t info{};  // wait for its end without reaping it
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);
    DestroyWindow(browser);
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    ASSERT_EQ(Starts(), 2u);
    EXPECT_EQ(State().browserProcessId, Win::Testing::StartedPrograms()[1].processId);
    // Cleared so that the ECHILD checked below comes from this waitpid call and not from an
    // earlier one.
    errno = 0;
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), -1);  // already reaped when its handle was closed
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(BrowserLaunchTest, EachNewPaletteWindowIsSubclassedAtItsFirstPress)
{
    InstallBrowserScript("exec sleep 20");
    ASSERT_TRUE(PressButton());
    AnnounceFakeBrowser();
    HWND first = PaletteWindow();
    Sim::GetInterface().SendPaletteMessage(paletteRefId, APIPalMsg_ClosePalette);
    ASSERT_EQ(ChooseMenu(), NoError);
    HWND second = PaletteWindow();
    ASSERT_NE(second, first);
    // The new window comes with its own procedure; opening the palette does not install the
    // bridge.
    EXPECT_NE(GetWindowLongPtrA(second, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BridgeWindowProc));
    // The browser is already known, so this press has only to raise it. The subclassing must
    // happen on that path too, or the browser's messages to the new window would go unanswered.
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(GetWindowLongPtrA(second, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BridgeWindowProc));
    // The request goes to the second palette window, while the browser was announced through the
    // first. One reply shows that the known browser carries over between palette windows.
    SendBridge(R"({"Id":"1","Request":"{}"})", browser);
    EXPECT_EQ(BrowserInbox::replies.size(), 1u);
}

}  // namespace
