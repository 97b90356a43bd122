// Start or raise of the companion browser from the palette button, and the
// palette window's subclassing that makes it the bridge's window.
#pragma once
#include "Win/WinTypes.hpp"

#include <string>

void OpenBrowserProcess();
// Whether a start is still awaited: a started browser that has ended without
// announcing its window ends the wait, so the next press may start again.
bool BrowserLaunchPending();
// Lets go of the started browser's process (the process itself runs on).
void ForgetBrowserProcess();
// Puts the palette window's own procedure back (quit, unload, palette destroyed).
void RestorePaletteWindowProc();

std::wstring ToWideString(const std::string& text);
// The parts of the launch, from the configuration values; a path that does not
// fit the path limit is empty.
std::wstring BrowserProgramPath();
std::wstring PluginFolderPath();
std::wstring LaunchParameters(HWND paletteWindow, const std::wstring& moduleFolder, const std::wstring& pluginFolder);
