// The add-on's one menu command: library folder, configuration on first use,
// then the palette.
#include "Pellam/Base/AddonState.hpp"
#include "ConfigFiles.hpp"
#include "GS/TextHelpers.hpp"
#include "Handlers.hpp"
#include "Pellam/Base/Log.hpp"
#include "Palette.hpp"

GSErrCode MenuCommandHandler(const API_MenuParams* menuParams)
{
    // Missing parameters or another menu resource count as nothing to do, not as an error.
    if (menuParams == nullptr || menuParams->menuItemRef.menuResID != 32500) return NoError;
    GS::UniString folder;
    GSErrCode err = GetLibraryFolderPath(folder);
    if (err != NoError) return err;
    const std::string utf8 = folder.ToCStr(GS::CC_UTF8);
    // The comparison is >= because the terminating zero needs a byte too: a path exactly as long
    // as the array is refused.
    if (utf8.size() >= sizeof State().libraryFolderPath) {
        // Downloads need the whole path: a cut one would name another folder.
        const unsigned limit = static_cast<unsigned>(sizeof State().libraryFolderPath - 1);
        Log("Error: the library folder's path is longer than %u bytes", limit);
        ShowAlert(GS::FormatText(kLogLineMax, "Error: the library folder's path is longer than %u bytes: %s", limit,
                                 folder.ToCStr(GS::CC_Default).c_str())
                      .c_str());
        return APIERR_GENERAL;
    }
    GS::CopyCString(utf8.c_str(), State().libraryFolderPath, sizeof State().libraryFolderPath);

    // An empty configPlugin marks the configuration as not yet loaded. The defaults are set before
    // ReadConfigIni runs, and once the name is filled, later commands skip this block.
    if (State().configPlugin.empty()) {
        State().configPlugin = "vesk by Tolvane";
        State().configBrowser = "1.0.0";
        State().verboseMode = false;
        ReadConfigIni();
    }

    // GetPalette is asked again after CreatePalette because the local pointer is still null. Both
    // branches clear paletteUserClosed, so the host's open message may show the palette again
    // after the user had closed it.
    PLPalette* palette = GetPalette();
    if (palette == nullptr) {
        State().paletteUserClosed = false;
        CreatePalette();
        palette = GetPalette();
        if (palette != nullptr) {
            palette->Show(kPaletteShowArgument);
            palette->ShowItems();
        }
    } else {
        if (!palette->IsVisible()) palette->Show(kPaletteShowArgument);
        State().paletteUserClosed = false;
    }
    // Keeps the add-on loaded after the command returns, as the palette and State() must outlive
    // it.
    ACAPI_KeepInMemory(true);
    return NoError;
}
