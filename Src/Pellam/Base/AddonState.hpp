// Everything the add-on keeps between host calls, from load to unload, in one
// object. Nothing of it is saved. A new piece of add-on-wide state becomes a
// member here, with its load-time value as the member's initialiser, so the one
// reset below puts it back with the rest.
#pragma once
#include "Api/APIProperties.hpp"
#include "GS/Array.hpp"
#include "GS/UniString.hpp"
#include "LoadedLibraryRegistry.hpp"
#include "Win/WinTypes.hpp"

#include <string>

class PLPalette;

struct AddonState {
    // Configuration ("config.ini" and the application-settings file).
    std::string configPlugin;
    std::string configBrowser;
    bool verboseMode = false;
    std::string pluginName;
    std::string pluginVersion;
    char libraryFolderPath[512] = {0};  // UTF-8, at most 511 bytes

    // The palette; the object itself is made and destroyed by the palette's own functions.
    PLPalette* paletteInstance = nullptr;
    bool paletteUserClosed = true;
    Int16 paletteOffsetX = 0;
    Int16 paletteOffsetY = 0;

    // The companion browser and the bridge's window.
    HWND browserWindow = nullptr;
    Int32 browserLaunchPending = 0;
    WNDPROC savedPaletteWindowProc = nullptr;
    HWND subclassedPaletteWindow = nullptr;  // the palette window that carries the bridge
    void* browserProcess = nullptr;          // the process the last launch started
    DWORD browserProcessId = 0;

    // A request is being served (requests are served one at a time).
    bool requestActive = false;

    GS::Array<GS::UniString> commandLog;

    // The library parts that placement and legacy updates found, with their subcategories.
    LoadedLibraryRegistry loadedLibraries;

    // The add-on's custom property group: its record is made on first use (named
    // from the resources); its GUID is null until the group was found or created.
    bool commonPropertyGroupMade = false;
    API_PropertyGroup commonPropertyGroup;
};

AddonState& State();

// Puts every member back to its load-time value. Only values: the palette, the
// subclassed window and the browser process are let go of by their own functions
// (DestroyPalette, RestorePaletteWindowProc, ForgetBrowserProcess) before this.
void ResetAddonState();
