// The add-on's globals: they live from load to unload and are never saved.
#pragma once
#include "Api/APIGuid.hpp"
#include "GS/Array.hpp"
#include "GS/Guid.hpp"
#include "GS/UniString.hpp"
#include "Win/WinTypes.hpp"

#include <string>

class PLPalette;

extern std::string configPlugin;
extern std::string configBrowser;
extern bool verboseMode;
extern std::string pluginName;
extern std::string pluginVersion;
extern char libraryFolderPath[512];  // UTF-8, at most 511 bytes

extern PLPalette* paletteInstance;
extern bool paletteUserClosed;
extern Int16 paletteOffsetX;
extern Int16 paletteOffsetY;

extern HWND browserWindow;
extern Int32 browserLaunchPending;
extern WNDPROC savedPaletteWindowProc;
// The palette window that carries the bridge, and the browser process the last launch started.
extern HWND subclassedPaletteWindow;
extern void* browserProcess;
extern DWORD browserProcessId;

extern const GS::Guid paletteGuid;
extern const Int32 paletteRefId;

extern GS::Array<GS::UniString> commandLog;

// The 32-bit wrapping sum of a GUID's four little-endian words.
Int32 GuidWordSum(const GS::Guid& guid);
