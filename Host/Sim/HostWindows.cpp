/*
 * Creates the host's main window on demand and reports the add-on's file under the AddOns folder
 * instead of the path it was loaded from.
 */
#include "HostWindows.hpp"

#include "AddonSlot.hpp"
#include "HostFunctions.hpp"

#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <filesystem>

namespace Sim {

HostWindows& GetHostWindows() { return Current().Get<HostWindows>(); }

HostWindows::~HostWindows()
{
    if (main != nullptr) DestroyWindow(main);
}

HWND HostWindows::MainWindow()
{
    // A handle whose window has been destroyed in the meantime is replaced by a new window.
    if (main == nullptr || !IsWindow(main))
        main = Win::CreateWindow("HostMainWindow", "Host", &DefWindowProcA, SW_SHOWMAXIMIZED);
    return main;
}

std::string ReportedAddonPath(const std::string& loadedPath)
{
    // Only the file name is kept: /build/out/Tool.apx is reported as the AddOns folder followed by
    // /Tool.apx.
    return Win::FolderUnderRoot("AddOns") + "/" + std::filesystem::path(loadedPath).filename().string();
}

GSErrCode Impl::ACAPI_GetOwnLocation(GS::UniString* ownFilePath)
{
    if (ownFilePath == nullptr) return APIERR_BADPARS;
    if (GetAddonSlot().Path().empty()) return APIERR_GENERAL;
    *ownFilePath = GS::UniString(ReportedAddonPath(GetAddonSlot().Path()), GS::CC_UTF8);
    return NoError;
}

GSErrCode Impl::ACAPI_GetMainWindow(HWND* window)
{
    if (window == nullptr) return APIERR_BADPARS;
    *window = GetHostWindows().MainWindow();
    return *window != nullptr ? NoError : APIERR_GENERAL;
}

}  // namespace Sim
