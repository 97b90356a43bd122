// The add-on attached to a fresh host, with the Windows stand-in's root in a
// fresh folder of its own; afterwards the palette, the bridge's window and the
// browser process are let go of and the add-on's state is reset.
#pragma once
#include "AddonFixture.hpp"
#include "TempFolder.hpp"

#include "Win/WinTypes.hpp"

#include <string>
#include <vector>

class ShellFixture : public AddonFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Root() const { return root; }
    std::string AddonFolder() const;
    std::string BrowserProgram(const std::string& version = "1.0.0") const;
    void WriteFile(const std::string& path, const std::string& text) const;
    // Installs a shell script as the browser program.
    void InstallBrowserScript(const std::string& body, const std::string& version = "1.0.0") const;

    GSErrCode ChooseMenu();
    bool PressButton();
    HWND PaletteWindow();
    // A window that the window system reports as owned by the process the launch started.
    HWND FakeBrowserWindow(WNDPROC proc);
    // Sends one bridge message (tag as given) to the palette window.
    LRESULT SendBridge(const std::string& text, HWND from, ULONG_PTR tag = 0);

    TempFolder temp{"tolvane-test"};
    std::string root;
};

// A browser window's procedure that keeps what it receives.
struct BrowserInbox {
    static std::vector<std::string> replies;
    static std::vector<UINT> messages;
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void Clear();
};
