// Shell, process, module, folder, path, code page and COM functions of the
// Windows stand-in. Known folders and module file names are mapped to folders
// under the stand-in's root folder (StandIn.hpp); ShellExecuteExW really starts
// the program, as a process of its own that reaches this one's window server.
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

constexpr int MAX_PATH = 260;

// Processes.
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

TOLVANE_PLATFORM_API DWORD GetLastError();
TOLVANE_PLATFORM_API void SetLastError(DWORD error);
TOLVANE_PLATFORM_API DWORD GetProcessId(HANDLE process);
TOLVANE_PLATFORM_API BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
TOLVANE_PLATFORM_API DWORD WaitForSingleObject(HANDLE process, DWORD milliseconds);
TOLVANE_PLATFORM_API BOOL TerminateProcess(HANDLE process, UINT exitCode);
TOLVANE_PLATFORM_API BOOL CloseHandle(HANDLE handle);

// Shell start.
constexpr UInt32 SEE_MASK_DEFAULT = 0;
constexpr UInt32 SEE_MASK_NOCLOSEPROCESS = 0x40;

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    UInt32 fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    HANDLE hProcess;
};

TOLVANE_PLATFORM_API BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);

// Known folders.
struct KNOWNFOLDERID {
    UInt32 id;
};
inline bool operator==(const KNOWNFOLDERID& a, const KNOWNFOLDERID& b) { return a.id == b.id; }
constexpr KNOWNFOLDERID FOLDERID_ProgramFilesX64 = {1};
constexpr KNOWNFOLDERID FOLDERID_RoamingAppData = {2};
constexpr KNOWNFOLDERID FOLDERID_Documents = {3};
constexpr DWORD KF_FLAG_DEFAULT = 0;

// The folder's path in memory that the caller frees with CoTaskMemFree.
TOLVANE_PLATFORM_API HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& folder, DWORD flags, HANDLE token,
                                                  LPWSTR* path);
TOLVANE_PLATFORM_API void CoTaskMemFree(void* memory);

// Modules.
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;
TOLVANE_PLATFORM_API BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module);
TOLVANE_PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Paths (buffers of MAX_PATH characters; the separator of this system is '/').
TOLVANE_PLATFORM_API BOOL PathRemoveFileSpecW(LPWSTR path);
TOLVANE_PLATFORM_API BOOL PathAppendW(LPWSTR path, LPCWSTR more);

// Code pages: the system code page (CP_ACP) of the stand-in is Windows-1252.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr DWORD MB_ERR_INVALID_CHARS = 8;
TOLVANE_PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, LPWSTR out,
                                             int outLength);
TOLVANE_PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, char* out,
                                             int outLength, const char* defaultChar, BOOL* usedDefault);

// COM, as far as the XML reader needs it.
TOLVANE_PLATFORM_API HRESULT CoInitialize(void* reserved);
TOLVANE_PLATFORM_API void CoUninitialize();
TOLVANE_PLATFORM_API int CoInitializedDepth();
