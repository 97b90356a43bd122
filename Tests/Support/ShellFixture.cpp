#include "ShellFixture.hpp"

#include "DG/DG.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Bridge.hpp"
#include "Pellam/BrowserLaunch.hpp"
#include "Pellam/Palette.hpp"
#include "Sim/HostWindows.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinShell.hpp"
#include "Win/WinUser.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::vector<std::string> BrowserInbox::replies;
std::vector<UINT> BrowserInbox::messages;

LRESULT BrowserInbox::Proc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    messages.push_back(message);
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The bytes are copied here because the sender's buffer need only last for the call. The
        // length is cbData, so a terminating zero that was sent stays in the string.
        replies.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
    }
    return 0;
}

void BrowserInbox::Clear()
{
    replies.clear();
    messages.clear();
}

void ShellFixture::SetUp()
{
    root = temp.Path();
    Win::SetRootFolder(root);
    Win::Testing::ClearStartedPrograms();
    BrowserInbox::Clear();
    AddonFixture::SetUp();
}

void ShellFixture::TearDown()
{
    if (State().browserProcess != nullptr) {
        TerminateProcess(State().browserProcess, 1);
        CloseHandle(State().browserProcess);
    }
    State().browserProcess = nullptr;
    State().browserProcessId = 0;
    for (const auto& started : Win::Testing::StartedPrograms()) {  // none outlives its test
        // Only a child not yet reaped: a reaped one's number may already be another process's.
        const pid_t pid = static_cast<pid_t>(started.processId);
        if (::waitpid(pid, nullptr, WNOHANG) != 0) continue;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    DestroyPalette();
    RestorePaletteWindowProc();
    AddonFixture::TearDown();
    Win::SetRootFolder("");  // later users get a root of their own
}

std::string ShellFixture::AddonFolder() const { return Win::FolderUnderRoot("AddOns"); }

std::string ShellFixture::BrowserProgram(const std::string& version) const
{
    return Win::FolderUnderRoot("ProgramFiles/Tolvane/Zephan Plugins/Common/Browser/" + version) +
           "/Tolvane.BrowserProcess.WinForms.exe";
}

void ShellFixture::WriteFile(const std::string& path, const std::string& text) const
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void ShellFixture::InstallBrowserScript(const std::string& body, const std::string& version) const
{
    const std::string program = BrowserProgram(version);
    // The first line lets the system run the text as a program, and the mode set below makes it
    // executable.
    WriteFile(program, "#!/bin/sh\n" + body + "\n");
    ::chmod(program.c_str(), 0755);
}

GSErrCode ShellFixture::ChooseMenu() { return Sim::GetInterface().ChooseMenuItem(32500, 1); }

bool ShellFixture::PressButton()
{
    PLPalette* palette = GetPalette();
    if (palette == nullptr || palette->Items().empty()) return false;
    return DG::User::Click(*palette->Items().front());
}

HWND ShellFixture::PaletteWindow() { return GetPalette() != nullptr ? GetPalette()->GetWindow() : nullptr; }

HWND ShellFixture::FakeBrowserWindow(WNDPROC proc)
{
    // The owner is the process id in State(), so the launch must have happened before this call.
    return Win::Testing::CreateWindowOwnedBy(State().browserProcessId, "FakeBrowser", proc);
}

LRESULT ShellFixture::SendBridge(const std::string& text, HWND from, ULONG_PTR tag)
{
    // A tag of 0 stands for the real bridge message, so 0 itself cannot be sent as a wrong tag.
    if (tag == 0) tag = RegisterWindowMessageA(kBridgeMessageName);
    // The terminating zero is counted: "{}" goes out as 3 bytes. SendMessageA returns only after
    // the window has handled the message, so data and text may live in this call.
    COPYDATASTRUCT data{tag, static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    return SendMessageA(PaletteWindow(), WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
}
