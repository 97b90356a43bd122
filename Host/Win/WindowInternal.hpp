// Internals shared by the window system and the window server (not for users
// of the stand-in).
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

#include <deque>
#include <map>
#include <string>

namespace Win::Detail {

// What the window directory knows of a window: kept by the process that runs
// the window server (or by a process alone); other processes ask it.
struct WindowInfo {
    DWORD processId = 0;
    int connection = 0;  // 0: a window of this process
    std::string className;
    std::string title;
    bool visible = false;
    int state = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    bool maximizedBeforeMinimize = false;
};

// A window whose procedure lives in this process.
struct LocalWindow {
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
};

// Directory operations; run here or asked of the server.
enum class Op : UInt32 {
    Create = 1,
    Destroy,
    Exists,
    Owner,
    Show,
    Visible,
    Placement,
    SetForeground,
    GetForeground,
    Register
};

struct State {
    bool client = false;  // true: the directory is the server's
    std::map<UInt64, WindowInfo> directory;
    std::map<std::string, UINT> registered;
    UINT nextRegistered = 0xC000;
    UInt64 nextHandle = 0x20010;
    UInt64 foreground = 0;
    std::map<UInt64, LocalWindow> local;
    std::deque<MSG> queue;
};

State& GetState();

// The directory's answer to one operation (a: handle or value, b: a second value).
UInt64 DirectoryCall(Op op, UInt64 a, UInt64 b, const std::string& text, DWORD processId = 0);
// Runs an operation on this process's directory (connection: who asks).
UInt64 RunDirectoryOp(Op op, UInt64 a, UInt64 b, const std::string& text, DWORD processId, int connection);

// The data of a WM_COPYDATA message: where its bytes stand and whether they are
// already the receiver's own copy (a message that came through the socket).
struct Payload {
    const char* data = nullptr;
    size_t size = 0;
    bool receiversCopy = false;
};

// Delivery of a sent message: to this process's window, or through the server.
// For WM_COPYDATA, dwData and payload describe the data.
LRESULT DeliverSend(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData, ULONG_PTR dwData,
                    const Payload& payload);
BOOL DeliverPost(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the local window's procedure; for WM_COPYDATA the receiver gets a copy of its
// own, exactly cbData bytes long, unless the payload already is one.
LRESULT DispatchLocal(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData, ULONG_PTR dwData,
                      const Payload& payload);

// Transport (WindowServer.cpp).
bool TransportActive();
// Sends to a window owned by another process; false when it cannot be reached.
bool RemoteSend(int connection, UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData,
                ULONG_PTR dwData, const Payload& payload, LRESULT& result);
bool RemotePost(int connection, UInt64 window, UINT message, WPARAM wParam, LPARAM lParam);
bool RemoteCall(Op op, UInt64 a, UInt64 b, const std::string& text, UInt64& result);
// Serves incoming traffic for at most timeoutMs; true when a frame was handled.
bool ServeIncoming(int timeoutMs);
// A connection closed: forget its windows.
void ForgetConnection(int connection);

}  // namespace Win::Detail
