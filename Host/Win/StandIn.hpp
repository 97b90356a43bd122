// Controls of the Windows stand-in that Windows itself does not have: the root
// folder under which the known folders, special locations and module file
// names are mapped, the window server through which another process owns
// windows and exchanges messages with this one, and hooks for tests.
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

#include <string>
#include <vector>

namespace Win {

// The root folder: the one set here, else $TOLVANE_ROOT, else a fresh temporary
// folder that is removed when the process ends. Created when missing; an empty
// path goes back to that default.
TOLVANE_PLATFORM_API void SetRootFolder(const std::string& path);
TOLVANE_PLATFORM_API std::string RootFolder();
// A folder below the root ("AddOns", "ProgramFiles", ...), created when missing.
TOLVANE_PLATFORM_API std::string FolderUnderRoot(const std::string& relative);

// The environment variable through which started programs find the window server.
constexpr const char* kWindowServerVariable = "TOLVANE_WINDOW_SERVER";
// The show command that a started program's first window takes (its STARTUPINFO).
constexpr const char* kShowCommandVariable = "TOLVANE_SHOW_COMMAND";

// Host side: starts the window server of this process (once); gives its address.
TOLVANE_PLATFORM_API std::string StartWindowServer();
// Started-program side: joins the window server (before making any window);
// windows it creates from then on belong to this process and are known to every
// process of the server.
TOLVANE_PLATFORM_API bool ConnectToWindowServer(const std::string& address);
TOLVANE_PLATFORM_API bool IsConnectedToWindowServer();
// Closes the server or the connection; windows of other processes are forgotten.
TOLVANE_PLATFORM_API void StopWindowServer();

namespace Testing {

// A window of this process that the window system reports as owned by another
// process id, so a test can act as another process without starting one.
TOLVANE_PLATFORM_API HWND CreateWindowOwnedBy(DWORD processId, const char* className, WNDPROC proc);
// Every program that ShellExecuteExW started in this process, in order.
struct StartedProgram {
    std::string file;
    std::vector<std::string> arguments;
    int showCommand;
    DWORD processId;
};
TOLVANE_PLATFORM_API const std::vector<StartedProgram>& StartedPrograms();
TOLVANE_PLATFORM_API void ClearStartedPrograms();

}  // namespace Testing

}  // namespace Win
