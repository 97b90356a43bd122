// The window system of the Windows stand-in: windows owned by processes, window
// procedures and subclassing, registered messages, sent and posted messages,
// show state, placement and the foreground window.
//
// Windows of other processes are reached through the window server (see
// StandIn.hpp); WM_COPYDATA carries a copy of its payload to the receiver, and a
// thread waiting in SendMessageA still serves the messages sent to it.
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

TOLVANE_PLATFORM_API UINT RegisterWindowMessageA(LPCSTR name);

TOLVANE_PLATFORM_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
TOLVANE_PLATFORM_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
TOLVANE_PLATFORM_API LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
TOLVANE_PLATFORM_API LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

TOLVANE_PLATFORM_API LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
TOLVANE_PLATFORM_API LONG_PTR GetWindowLongPtrA(HWND window, int index);

TOLVANE_PLATFORM_API BOOL IsWindow(HWND window);
TOLVANE_PLATFORM_API BOOL DestroyWindow(HWND window);
TOLVANE_PLATFORM_API BOOL ShowWindow(HWND window, int command);
TOLVANE_PLATFORM_API BOOL IsWindowVisible(HWND window);
TOLVANE_PLATFORM_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
TOLVANE_PLATFORM_API BOOL SetForegroundWindow(HWND window);
TOLVANE_PLATFORM_API HWND GetForegroundWindow();
TOLVANE_PLATFORM_API DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
TOLVANE_PLATFORM_API DWORD GetCurrentProcessId();

TOLVANE_PLATFORM_API BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
TOLVANE_PLATFORM_API LRESULT DispatchMessageA(const MSG* msg);

namespace Win {

// The stand-in's window creation: a top-level window of this process with its
// class name, title, window procedure and first show command.
TOLVANE_PLATFORM_API HWND CreateWindow(const char* className, const char* title, WNDPROC proc,
                                       int showCommand = SW_SHOW);

// Serves this process's queue and the window server's traffic for at most
// timeoutMs milliseconds (0: what is there now); true when something was served.
TOLVANE_PLATFORM_API bool PumpMessages(int timeoutMs);

// Pumps until done() holds or timeoutMs have passed; gives done().
template <typename Done>
bool PumpUntil(Done done, int timeoutMs);

TOLVANE_PLATFORM_API Int64 MonotonicMs();

}  // namespace Win

template <typename Done>
bool Win::PumpUntil(Done done, int timeoutMs)
{
    const Int64 end = MonotonicMs() + timeoutMs;
    while (!done()) {
        Int64 left = end - MonotonicMs();
        if (left <= 0) return done();
        PumpMessages(static_cast<int>(left < 20 ? left : 20));
    }
    return true;
}
