// The add-on's one menu command: library folder, configuration on first use,
// then the palette.
#include "ConfigFiles.hpp"
#include "GS/TextHelpers.hpp"
#include "Globals.hpp"
#include "Handlers.hpp"
#include "Log.hpp"
#include "Palette.hpp"

GSErrCode MenuCommandHandler(const API_MenuParams* menuParams)
{
    if (menuParams == nullptr || menuParams->menuItemRef.menuResID != 32500) return NoError;
    GS::UniString folder;
    GSErrCode err = GetLibraryFolderPath(folder);
    if (err != NoError) return err;
    const std::string utf8 = folder.ToCStr(GS::CC_UTF8);
    if (utf8.size() >= sizeof libraryFolderPath) {
        // Downloads need the whole path: a cut one would name another folder.
        Log("Error: the library folder's path is longer than %u bytes", static_cast<unsigned>(sizeof libraryFolderPath - 1));
        return APIERR_GENERAL;
    }
    GS::CopyCString(utf8.c_str(), libraryFolderPath, sizeof libraryFolderPath);

    if (configPlugin.empty()) {
        configPlugin = "vesk by Tolvane";
        configBrowser = "1.0.0";
        verboseMode = false;
        ReadConfigIni();
    }

    PLPalette* palette = GetPalette();
    if (palette == nullptr) {
        paletteUserClosed = false;
        CreatePalette();
        palette = GetPalette();
        if (palette != nullptr) {
            palette->Show(kPaletteShowArgument);
            palette->ShowItems();
        }
    } else {
        if (!palette->IsVisible()) palette->Show(kPaletteShowArgument);
        paletteUserClosed = false;
    }
    ACAPI_KeepInMemory(true);
    return NoError;
}
