// The window system: the directory of windows, local window procedures, the
// posted-message queue, and the Windows functions built on them.
#include "StandIn.hpp"
#include "WinUser.hpp"
#include "WindowInternal.hpp"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Win::Detail {

// The object stays at one address for the life of the process, but ConnectToWindowServer assigns a
// fresh State over it. References survive that, while iterators into its maps or queue do not.
State& GetState()
{
    static State* state = new State();  // never destroyed: messages may arrive during exit
    return *state;
}

namespace {

// Applies a show command; gives whether the window was visible before.
bool ApplyShow(WindowInfo& info, int command)
{
    // Read before the switch changes it, since ShowWindow reports the earlier visibility.
    const bool was = info.visible;
    switch (command) {
        // The state is left alone, so a maximized window that is hidden and then shown with
        // SW_SHOW comes back maximized.
        case SW_HIDE:
            info.visible = false;
            break;
        case SW_SHOWNORMAL:
            info.visible = true;
            info.state = SW_SHOWNORMAL;
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            // The second half of the test keeps the flag when a window already minimized is
            // minimized again. Maximized, minimize, minimize, restore therefore ends maximized,
            // where a plain test of the state would have lost it on the second step.
            info.maximizedBeforeMinimize = info.state == SW_SHOWMAXIMIZED ||
                                           (info.state == SW_SHOWMINIMIZED && info.maximizedBeforeMinimize);
            info.visible = true;
            info.state = SW_SHOWMINIMIZED;
            break;
        case SW_SHOWMAXIMIZED:
            info.visible = true;
            info.state = SW_SHOWMAXIMIZED;
            break;
        // Restoring undoes one step: a minimized window returns to maximized or normal according
        // to the flag, and one that is not minimized becomes normal.
        case SW_RESTORE:
            info.visible = true;
            if (info.state == SW_SHOWMINIMIZED)
                info.state = info.maximizedBeforeMinimize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
            else
                info.state = SW_SHOWNORMAL;
            break;
        default:  // SW_SHOW and the others keep the state
            info.visible = true;
            break;
    }
    return was;
}

}  // namespace

// Runs one operation on this process's own directory. DirectoryCall uses it with connection 0 for
// local callers, and the transport uses it with the connection's id for a client's request. For
// most operations a is a window handle, but Create takes the show command there and Register
// ignores it. A result of 0 stands for failure or "none".
UInt64 RunDirectoryOp(Op op, UInt64 a, UInt64 b, const std::string& text, DWORD processId, int connection)
{
    State& s = GetState();
    auto it = s.directory.find(a);
    const bool known = it != s.directory.end();
    switch (op) {
        case Op::Create: {
            WindowInfo info;
            info.processId = processId;
            info.connection = connection;
            // The text is split at its first newline: "Main\nOne\nTwo" gives class "Main" and
            // title "One\nTwo". Without a newline all of it is the class name and the title is
            // empty.
            auto bar = text.find('\n');
            info.className = text.substr(0, bar);
            info.title = bar == std::string::npos ? std::string() : text.substr(bar + 1);
            ApplyShow(info, static_cast<int>(a));
            UInt64 handle = s.nextHandle;
            s.nextHandle += 2;
            s.directory[handle] = info;
            return handle;
        }
        case Op::Destroy:
            // A window can be removed only through the connection that created it, so one client
            // cannot take away another's entry.
            if (!known || it->second.connection != connection) return 0;
            s.directory.erase(it);
            if (s.foreground == a) s.foreground = 0;
            return 1;
        case Op::Exists:
            return known ? 1 : 0;
        case Op::Owner:
            return known ? it->second.processId : 0;
        case Op::Show:
            if (!known) return 0;
            // The two bits keep "unknown window" (0) apart from "known but was hidden" (2).
            return ApplyShow(it->second, static_cast<int>(b)) ? 3 : 2;  // 2|1: known, 1: was visible
        case Op::Visible:
            return known && it->second.visible ? 1 : 0;
        case Op::Placement:
            return known ? static_cast<UInt64>(it->second.state) : 0;
        case Op::SetForeground:
            if (!known) return 0;
            s.foreground = a;
            return 1;
        case Op::GetForeground:
            return s.foreground;
        // The same text gives the same number each time. Clients ask the server's directory for
        // it, so processes joined to one server agree on the message number for a name.
        case Op::Register: {
            if (text.empty()) return 0;
            auto r = s.registered.find(text);
            if (r != s.registered.end()) return r->second;
            UINT id = s.nextRegistered++;
            s.registered[text] = id;
            return id;
        }
    }
    return 0;
}

// Answers from the server's directory when this process is a client, and from its own otherwise. A
// client's processId argument is not sent, because the server takes the id from the socket's peer
// credentials. While a client waits for the reply it serves incoming messages, so window
// procedures may run inside this call and iterators into the state should not be held across it.
UInt64 DirectoryCall(Op op, UInt64 a, UInt64 b, const std::string& text, DWORD processId)
{
    State& s = GetState();
    if (s.client) {
        UInt64 result = 0;
        // A failed or timed-out call looks the same as an operation that answered 0.
        return RemoteCall(op, a, b, text, result) ? result : 0;
    }
    // Connection 0 marks windows whose procedures live in this process, and a processId of 0 means
    // this process.
    return RunDirectoryOp(op, a, b, text, processId != 0 ? processId : static_cast<DWORD>(getpid()), 0);
}

// Drops the windows of a client whose connection has closed. No WM_DESTROY is sent, as the process
// holding their procedures can no longer be reached.
void ForgetConnection(int connection)
{
    State& s = GetState();
    for (auto it = s.directory.begin(); it != s.directory.end();) {
        if (it->second.connection == connection) {
            if (s.foreground == it->first) s.foreground = 0;
            it = s.directory.erase(it);
        } else {
            ++it;
        }
    }
}

LRESULT DispatchLocal(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData, ULONG_PTR dwData,
                      const Payload& payload)
{
    State& s = GetState();
    auto it = s.local.find(window);
    if (it == s.local.end() || it->second.proc == nullptr) return 0;
    WNDPROC proc = it->second.proc;
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
    if (!copyData) return proc(hwnd, message, wParam, lParam);
    // The receiver gets its own copy, exactly cbData bytes long, freed after the call;
    // what came through the socket already is one.
    std::unique_ptr<char[]> copy;
    const char* data = payload.data;
    if (!payload.receiversCopy && payload.size > 0) {
        copy.reset(new char[payload.size]);
        std::memcpy(copy.get(), payload.data, payload.size);
        data = copy.get();
    }
    COPYDATASTRUCT copied{dwData, static_cast<DWORD>(payload.size), payload.size > 0 ? const_cast<char*>(data) : nullptr};
    return proc(hwnd, message, wParam, reinterpret_cast<LPARAM>(&copied));
}

LRESULT DeliverSend(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData, ULONG_PTR dwData,
                    const Payload& payload)
{
    State& s = GetState();
    if (s.local.count(window) != 0) return DispatchLocal(window, message, wParam, lParam, copyData, dwData, payload);
    LRESULT result = 0;
    if (s.client) {
        RemoteSend(0, window, message, wParam, lParam, copyData, dwData, payload, result);
        return result;
    }
    auto it = s.directory.find(window);
    if (it == s.directory.end() || it->second.connection == 0) return 0;
    RemoteSend(it->second.connection, window, message, wParam, lParam, copyData, dwData, payload, result);
    return result;
}

// Follows the same route as DeliverSend but waits for no answer. TRUE means the message was queued
// here or written to the socket, not that a procedure has seen it.
BOOL DeliverPost(UInt64 window, UINT message, WPARAM wParam, LPARAM lParam)
{
    State& s = GetState();
    if (s.local.count(window) != 0) {
        s.queue.push_back(MSG{reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), message, wParam, lParam});
        return TRUE;
    }
    if (s.client) return RemotePost(0, window, message, wParam, lParam) ? TRUE : FALSE;
    auto it = s.directory.find(window);
    if (it == s.directory.end() || it->second.connection == 0) return FALSE;
    return RemotePost(it->second.connection, window, message, wParam, lParam) ? TRUE : FALSE;
}

namespace {

// Runs one round of posted messages. With two queued, if the first handler posts a third, this
// round handles two and the third waits for the next, so a handler that keeps posting cannot hold
// the loop forever.
bool DispatchQueued()
{
    State& s = GetState();
    bool any = false;
    // Only what was queued before this round: handlers may post again.
    size_t n = s.queue.size();
    // The queue can shrink below n during the round, because a handler may destroy a window, which
    // drops its messages, or pump messages itself.
    while (n-- > 0 && !s.queue.empty()) {
        // Copied and removed before the call, so a handler that pumps messages does not meet the
        // same one again.
        MSG msg = s.queue.front();
        s.queue.pop_front();
        DispatchMessageA(&msg);
        any = true;
    }
    return any;
}

}  // namespace

}  // namespace Win::Detail

using namespace Win::Detail;

namespace {

UInt64 Key(HWND window) { return static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(window)); }
HWND Handle(UInt64 key) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(key)); }

// Creates a window in two steps: the directory chooses the handle, then the procedure is stored
// under it in this process. An owner of 0 means this process. The procedure gets no message about
// the creation.
HWND CreateLocal(const char* className, const char* title, WNDPROC proc, int show, DWORD owner)
{
    std::string text = std::string(className != nullptr ? className : "") + "\n" + (title != nullptr ? title : "");
    UInt64 handle = DirectoryCall(Op::Create, static_cast<UInt64>(show), 0, text, owner);
    if (handle == 0) return nullptr;
    GetState().local[handle] = LocalWindow{proc, 0};
    return Handle(handle);
}

}  // namespace

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (name == nullptr) return 0;
    return static_cast<UINT>(DirectoryCall(Op::Register, 0, 0, name));
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA && lParam != 0) {
        // The sender's bytes are read where they stand: copied once into the receiver's buffer or the socket.
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        Payload payload;
        if (data->lpData != nullptr && data->cbData > 0) {
            payload.data = static_cast<const char*>(data->lpData);
            payload.size = data->cbData;
        }
        return DeliverSend(Key(window), message, wParam, 0, true, data->dwData, payload);
    }
    return DeliverSend(Key(window), message, wParam, lParam, false, 0, Payload());
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) return FALSE;  // its data cannot outlive the call
    return DeliverPost(Key(window), message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

// Returns the previous value. A 0 may also mean a window that is not local, an index not handled
// here, or a previous value that was itself 0.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    auto it = GetState().local.find(Key(window));
    if (it == GetState().local.end()) return 0;  // another process's window cannot be changed
    LONG_PTR previous = 0;
    if (index == GWLP_WNDPROC) {
        previous = reinterpret_cast<LONG_PTR>(it->second.proc);
        // Takes effect from the next dispatch; a call already running goes on in the old
        // procedure.
        it->second.proc = reinterpret_cast<WNDPROC>(value);
    } else if (index == GWLP_USERDATA) {
        previous = it->second.userData;
        it->second.userData = value;
    }
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    auto it = GetState().local.find(Key(window));
    if (it == GetState().local.end()) return 0;
    if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(it->second.proc);
    if (index == GWLP_USERDATA) return it->second.userData;
    return 0;
}

BOOL IsWindow(HWND window)
{
    if (window == nullptr) return FALSE;
    return DirectoryCall(Op::Exists, Key(window), 0, std::string()) != 0 ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window)
{
    State& s = GetState();
    auto it = s.local.find(Key(window));
    if (it == s.local.end()) return FALSE;
    DispatchLocal(Key(window), WM_DESTROY, 0, 0, false, 0, Payload());
    s.local.erase(Key(window));
    for (auto q = s.queue.begin(); q != s.queue.end();)
        q = q->hwnd == window ? s.queue.erase(q) : q + 1;
    DirectoryCall(Op::Destroy, Key(window), 0, std::string());
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    UInt64 r = DirectoryCall(Op::Show, Key(window), static_cast<UInt64>(command), std::string());
    // Bit 1 alone decides: 3 gives TRUE, while 2 (was hidden) and 0 (unknown) both give FALSE.
    return (r & 1) != 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    return DirectoryCall(Op::Visible, Key(window), 0, std::string()) != 0 ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    if (placement == nullptr) return FALSE;
    UInt64 state = DirectoryCall(Op::Placement, Key(window), 0, std::string());
    // The caller's structure is left untouched for an unknown window.
    if (state == 0) return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->showCmd = static_cast<UINT>(state);
    // A fixed rectangle, as the directory's answer holds a show state and no position.
    placement->rcNormalPosition = RECT{0, 0, 800, 600};
    return TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    return DirectoryCall(Op::SetForeground, Key(window), 0, std::string()) != 0 ? TRUE : FALSE;
}

HWND GetForegroundWindow() { return Handle(DirectoryCall(Op::GetForeground, 0, 0, std::string())); }

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    DWORD owner = window != nullptr ? static_cast<DWORD>(DirectoryCall(Op::Owner, Key(window), 0, std::string())) : 0;
    // Written on failure too, so the caller reads 0 for a null or unknown window.
    if (processId != nullptr) *processId = owner;
    return owner;  // one user-interface thread per process: its id is the process's
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// Takes in waiting frames without blocking, then looks for the first queued message that fits.
// Messages sent by other processes run their procedures during that step and do not appear in the
// queue. Without PM_REMOVE the message stays and is found again by the next call.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove)
{
    ServeIncoming(0);
    State& s = GetState();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (window != nullptr && it->hwnd != window) continue;
        // Both limits at 0 mean no filter; otherwise the range includes both ends.
        if ((filterMin != 0 || filterMax != 0) && (it->message < filterMin || it->message > filterMax)) continue;
        if (msg != nullptr) *msg = *it;
        if (remove == PM_REMOVE) s.queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr) return 0;
    return DispatchLocal(Key(msg->hwnd), msg->message, msg->wParam, msg->lParam, false, 0, Payload());
}

namespace Win {

HWND CreateWindow(const char* className, const char* title, WNDPROC proc, int showCommand)
{
    return CreateLocal(className, title, proc, showCommand, 0);
}

// A steady clock, so changing the system time does not shift the deadlines the transport computes
// from it.
Int64 MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits only when the first round found nothing queued. The wait is on the sockets when there are
// any, and otherwise a plain sleep, so a caller that loops does not spin. A negative timeout makes
// the socket wait unlimited.
bool PumpMessages(int timeoutMs)
{
    bool served = DispatchQueued();
    if (!served) {
        if (TransportActive())
            served = ServeIncoming(timeoutMs);
        else if (timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    }
    // The second round handles posts that arrived during the wait. DispatchQueued must stand on
    // the left, since with served first a true value would skip it.
    return DispatchQueued() || served;
}

namespace Testing {

HWND CreateWindowOwnedBy(DWORD processId, const char* className, WNDPROC proc)
{
    // Refused for a client, because the server would record the process id of the connection
    // instead of the one asked for.
    if (GetState().client) return nullptr;
    // Only the recorded process id differs: the procedure and the messages stay in this process.
    return CreateLocal(className, "", proc, SW_SHOW, processId);
}

}  // namespace Testing

}  // namespace Win
