#include "BrowserLaunch.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Bridge.hpp"
#include "ConfigFiles.hpp"
#include "Pellam/Base/Log.hpp"
#include "Palette.hpp"

#include "Api/HostVersion.hpp"
#include "GS/TextHelpers.hpp"
#include "Win/WinShell.hpp"
#include "Win/WinUser.hpp"

#include <cstdio>
#include <vector>

namespace {

constexpr DWORD kModuleNameChars = 4096;

std::wstring KnownFolder(const KNOWNFOLDERID& id)
{
    LPWSTR path = nullptr;
    // The result is judged by the pointer: it stays null on failure and gives an empty folder,
    // which Join passes on as an empty path. The shell allocates the string, so it is freed with
    // CoTaskMemFree, which accepts null.
    SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::wstring out = path != nullptr ? path : L"";
    CoTaskMemFree(path);
    return out;
}

// Empty when the base is unknown or a part does not fit: a part left out would
// name another program or folder.
std::wstring Join(std::wstring base, const std::vector<std::wstring>& parts)
{
    // A base of exactly kModuleNameChars characters is refused too, since the buffer needs one
    // place for the terminator.
    if (base.empty() || base.size() >= kModuleNameChars) return std::wstring();
    std::vector<wchar_t> buffer(kModuleNameChars, L'\0');
    base.copy(buffer.data(), base.size());
    // PathAppendW fails when the result would exceed MAX_PATH (260 characters), so that is the
    // limit for a joined path, not the size of the buffer.
    for (const auto& part : parts)
        if (!PathAppendW(buffer.data(), part.c_str())) return std::wstring();
    return buffer.data();
}

std::string Utf8(const std::wstring& text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void SubclassPaletteWindow(HWND window)
{
    if (window == nullptr) return;
    // A second press finds the bridge already in place. Subclassing again would save
    // BridgeWindowProc as its own predecessor, and the first ordinary message would then recurse
    // without end.
    if (GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BridgeWindowProc)) return;
    // SetWindowLongPtrA returns the procedure it replaces. The A variants are used for reading,
    // setting and calling it alike, so the value stays usable with CallWindowProcA.
    State().savedPaletteWindowProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BridgeWindowProc)));
    State().subclassedPaletteWindow = window;
}

void StartBrowser(HWND paletteWindow, const std::wstring& moduleFolder)
{
    const std::wstring program = BrowserProgramPath();
    const std::wstring pluginFolder = PluginFolderPath();
    if (program.empty() || pluginFolder.empty()) {
        ShowAlert("Error: the browser's path or the plugin folder is too long; the browser is not started.");
        return;
    }
    const std::wstring parameters = LaunchParameters(paletteWindow, moduleFolder, pluginFolder);
    // The handle of an earlier launch is closed before its place in the state is taken by the new
    // one; otherwise it would leak.
    ForgetBrowserProcess();
    State().browserLaunchPending = 1;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;  // its process id tells its announcement from others
    info.hwnd = nullptr;
    info.lpVerb = nullptr;
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWMAXIMIZED;
    if (!ShellExecuteExW(&info)) {
        // The mark is taken back on failure, or later presses would wait for a browser that never
        // started.
        State().browserLaunchPending = 0;
        ShowAlert(GS::FormatText(kLogLineMax, "Error: the browser could not be started: %s", Utf8(program).c_str())
                      .c_str());
        return;
    }
    // The handle is kept open until ForgetBrowserProcess. While it is open Windows does not give
    // the process id to another process, so the owner check on announcements stays meaningful.
    State().browserProcess = info.hProcess;
    State().browserProcessId = GetProcessId(info.hProcess);
}

}  // namespace

void ForgetBrowserProcess()
{
    // The members are cleared after closing, so a repeated call does nothing. With the id at 0 the
    // bridge accepts no further announcement.
    if (State().browserProcess != nullptr) CloseHandle(State().browserProcess);
    State().browserProcess = nullptr;
    State().browserProcessId = 0;
}

std::wstring ToWideString(const std::string& text)
{
    // The length -1 makes the count include the terminator: "abc" gives n = 4, and the wide string
    // returned below ends at that zero.
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::vector<wchar_t> out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    return out.data();
}

std::wstring BrowserProgramPath()
{
    return Join(KnownFolder(FOLDERID_ProgramFilesX64), {L"Tolvane", L"Zephan Plugins", L"Common", L"Browser",
                                                        ToWideString(State().configBrowser),
                                                        L"Tolvane.BrowserProcess.WinForms.exe"});
}

std::wstring PluginFolderPath()
{
    // Sixteen places suffice: a 32-bit unsigned number has at most ten digits.
    wchar_t version[16];
    std::swprintf(version, 16, L"%u", static_cast<unsigned>(API_HostVersion));
    return Join(KnownFolder(FOLDERID_RoamingAppData),
                {L"Tolvane", L"Zephan Plugins", L"ArchiCAD", L"Plugins", ToWideString(State().configPlugin), version});
}

std::wstring LaunchParameters(HWND paletteWindow, const std::wstring& moduleFolder, const std::wstring& pluginFolder)
{
    // The buffer holds two paths of the longest size plus 64 characters for the rest: the handle
    // takes at most 20, the quotes, blanks and fixed words 17, the terminator one. Handle 1234
    // with folders C:\A and C:\B gives 1234 "C:\A" "C:\B" en-US true.
    std::vector<wchar_t> buffer(2 * kModuleNameChars + 64, L'\0');
    std::swprintf(buffer.data(), buffer.size(), L"%lld \"%ls\" \"%ls\" en-US true",
                  static_cast<long long>(reinterpret_cast<std::intptr_t>(paletteWindow)), moduleFolder.c_str(),
                  pluginFolder.c_str());
    return buffer.data();
}

bool BrowserLaunchPending()
{
    if (State().browserLaunchPending == 0) return false;
    DWORD code = STILL_ACTIVE;
    void* process = State().browserProcess;
    // The wait ends only when the process is known to have exited. Without a handle, or when the
    // exit code cannot be read, the launch still counts as pending.
    if (process != nullptr && GetExitCodeProcess(process, &code) && code != STILL_ACTIVE) {
        ReportVerbose("Info: the started browser has ended without announcing its window.");
        ForgetBrowserProcess();
        State().browserLaunchPending = 0;
        return false;
    }
    return true;
}

void RestorePaletteWindowProc()
{
    HWND window = State().subclassedPaletteWindow;
    // Cleared before the tests, so a second call, or one after the window is gone, does nothing.
    State().subclassedPaletteWindow = nullptr;
    if (window == nullptr || !IsWindow(window)) return;
    // The old procedure is put back only while the bridge is still the outermost one; if someone
    // subclassed the window later, writing here would cut that procedure out.
    if (GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BridgeWindowProc))
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(State().savedPaletteWindowProc));
}

void OpenBrowserProcess()
{
    PLPalette* palette = GetPalette();
    if (palette == nullptr) return;
    HWND paletteWindow = palette->GetWindow();
    // This comes before any launch because the browser announces itself to this window. It is
    // repeated on each press, since a palette made anew has a new window.
    SubclassPaletteWindow(paletteWindow);

    HMODULE module = nullptr;
    // The address of this very function selects the module that contains it, which is the add-on
    // and not the host program. The reference count is unchanged, so no FreeLibrary is due.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&OpenBrowserProcess), &module)) {
        ShowAlert("Error happened");
        return;
    }
    std::vector<wchar_t> moduleFolder(kModuleNameChars, L'\0');
    if (GetModuleFileNameW(module, moduleFolder.data(), kModuleNameChars) == 0) {
        ShowAlert("Error happened 2");
        return;
    }
    PathRemoveFileSpecW(moduleFolder.data());
    const std::wstring settings = Join(moduleFolder.data(), {L"zephan.config"});
    // The settings are reread on every press that gets this far, even when the browser is already
    // open, so a changed name or version reaches the next request.
    if (!settings.empty()) ReadAppSettings(settings);

    // A browser closed since the last press leaves a dead handle; dropping it lets this press
    // start a new one.
    if (State().browserWindow != nullptr && !IsWindow(State().browserWindow)) State().browserWindow = nullptr;
    if (State().browserWindow != nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(State().browserWindow, &placement);
        // Restoring is limited to a minimised window, because SW_RESTORE would also shrink a
        // maximised one to its normal size.
        if (placement.showCmd == SW_SHOWMINIMIZED) ShowWindow(State().browserWindow, SW_RESTORE);
        SetForegroundWindow(State().browserWindow);
        return;
    }
    if (!BrowserLaunchPending()) StartBrowser(paletteWindow, moduleFolder.data());
}
