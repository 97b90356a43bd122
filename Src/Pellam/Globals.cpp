/*
 * Defines the global settings, palette and browser state with their start values, and derives the
 * palette's reference id from its GUID.
 */
#include "Globals.hpp"

std::string configPlugin;
std::string configBrowser;
bool verboseMode = false;
std::string pluginName;
std::string pluginVersion;
char libraryFolderPath[512] = {0};

PLPalette* paletteInstance = nullptr;
bool paletteUserClosed = true;
Int16 paletteOffsetX = 0;
Int16 paletteOffsetY = 0;

HWND browserWindow = nullptr;
Int32 browserLaunchPending = 0;
WNDPROC savedPaletteWindowProc = nullptr;
HWND subclassedPaletteWindow = nullptr;
void* browserProcess = nullptr;
DWORD browserProcessId = 0;

const GS::Guid paletteGuid("{e3d072ac-4008-4ba9-ad44-346381f7bd78}");
// Must stay below paletteGuid: globals of one source file are initialised from top to bottom.
const Int32 paletteRefId = GuidWordSum(paletteGuid);

GS::Array<GS::UniString> commandLog;

Int32 GuidWordSum(const GS::Guid& guid)
{
    const auto& b = guid.GetBytes();
    UInt32 sum = 0;
    for (int word = 0; word < 4; ++word) {
        UInt32 w = 0;
        // Joins the bytes lowest first on any machine: 01 02 00 00 gives 0x0201. The unsigned sum
        // wraps on overflow.
        for (int k = 3; k >= 0; --k) w = (w << 8) | b[word * 4 + k];
        sum += w;
    }
    return static_cast<Int32>(sum);
}
