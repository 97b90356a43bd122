// The window server: a local (unix) socket through which processes started by
// this one own windows, ask the window directory and exchange sent and posted
// messages with this process. Frames are length-prefixed records; a process
// waiting for the answer to a sent message keeps serving what is sent to it.
#include "StandIn.hpp"
#include "WinUser.hpp"
#include "WindowInternal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Win::Detail {

namespace {

enum class FrameType : UInt8 { Call = 1, CallReply, Send, SendReply, Post };

struct Frame {
    FrameType type = FrameType::Call;
    UInt64 seq = 0;
    UInt32 op = 0;  // the operation, or the message
    UInt64 a = 0, b = 0, c = 0, d = 0;
    UInt8 flags = 0;  // 1: the frame carries WM_COPYDATA data
    // The bytes: an incoming frame's own buffer, exactly its size; an outgoing one's
    // point at the sender's data where it stands.
    std::unique_ptr<char[]> owned;
    const char* data = nullptr;
    size_t size = 0;

    std::string Text() const { return std::string(data != nullptr ? data : "", size); }
};

// What one connection has received: whole frames are taken off as they complete.
// The header and small frames pass through a staging buffer; a frame's body is
// received straight into its own buffer, so a large message is written once.
struct Connection {
    int fd = -1;
    DWORD processId = 0;
    std::string staged;
    size_t stagedAt = 0;  // bytes of staged already taken
    bool inFrame = false;  // the header of pending is read, its body comes
    Frame pending;
    size_t bodyHave = 0;
};

struct Transport {
    int listenFd = -1;
    std::string address;
    std::map<int, std::unique_ptr<Connection>> connections;  // by id; the client's server is id 1
    int nextId = 1;
    UInt64 nextSeq = 1;
    std::map<UInt64, Frame> replies;
};

Transport& T()
{
    static Transport* t = new Transport();
    return *t;
}

UInt64 Get64(const char* p)
{
    UInt64 v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

constexpr size_t kHeader = 8 + 1 + 8 + 4 + 8 * 4 + 1;  // length, type, seq, op, a..d, flags
constexpr UInt64 kMaxFrame = UInt64(1) << 31;           // a WM_COPYDATA payload is at most 2 GiB

void PutHeader(char* out, const Frame& f)
{
    const auto put64 = [](char* p, UInt64 v) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put64(out, kHeader - 8 + f.size);
    out[8] = static_cast<char>(f.type);
    put64(out + 9, f.seq);
    for (int i = 0; i < 4; ++i) out[17 + i] = static_cast<char>((f.op >> (8 * i)) & 0xFF);
    put64(out + 21, f.a);
    put64(out + 29, f.b);
    put64(out + 37, f.c);
    put64(out + 45, f.d);
    out[53] = static_cast<char>(f.flags);
}

// The header at p; false when its length is none of ours.
bool ReadHeader(const char* p, Frame& f, size_t& bodySize)
{
    const UInt64 length = Get64(p);
    if (length < kHeader - 8 || length > kMaxFrame) return false;
    p += 8;
    f.type = static_cast<FrameType>(p[0]);
    f.seq = Get64(p + 1);
    f.op = 0;
    for (int i = 3; i >= 0; --i) f.op = (f.op << 8) | static_cast<unsigned char>(p[9 + i]);
    f.a = Get64(p + 13);
    f.b = Get64(p + 21);
    f.c = Get64(p + 29);
    f.d = Get64(p + 37);
    f.flags = static_cast<UInt8>(p[45]);
    bodySize = static_cast<size_t>(length - (kHeader - 8));
    return true;
}

// Starts the next frame once its header has come: its body gets its own buffer,
// and what of it was staged already goes there. False when the header is not whole.
bool StartFrame(Connection& c)
{
    if (c.inFrame) return true;
    if (c.staged.size() - c.stagedAt < kHeader) return false;
    size_t bodySize = 0;
    c.pending = Frame();
    if (!ReadHeader(c.staged.data() + c.stagedAt, c.pending, bodySize)) {
        c.staged.clear();  // not a frame of ours: nothing in it can be trusted
        c.stagedAt = 0;
        return false;
    }
    c.stagedAt += kHeader;
    if (bodySize > 0) c.pending.owned.reset(new char[bodySize]);
    c.pending.data = c.pending.owned.get();
    c.pending.size = bodySize;
    const size_t take = std::min(bodySize, c.staged.size() - c.stagedAt);
    if (take > 0) std::memcpy(c.pending.owned.get(), c.staged.data() + c.stagedAt, take);
    c.stagedAt += take;
    c.bodyHave = take;
    c.inFrame = true;
    if (c.stagedAt == c.staged.size()) {
        c.staged.clear();
        c.stagedAt = 0;
    }
    return true;
}

// Takes one whole frame off the connection, when there is one.
bool TakeFrame(Connection& c, Frame& f)
{
    if (!StartFrame(c) || c.bodyHave < c.pending.size) return false;
    f = std::move(c.pending);
    c.pending = Frame();
    c.inFrame = false;
    c.bodyHave = 0;
    return true;
}

enum class Received { Some, WouldBlock, Closed };

// One receive: into the body of the frame that is coming, else into the staging buffer.
Received ReceiveSome(Connection& c)
{
    StartFrame(c);  // a header already staged sends the rest of its frame straight to its buffer
    ssize_t n = 0;
    if (c.inFrame && c.bodyHave < c.pending.size) {
        n = ::recv(c.fd, c.pending.owned.get() + c.bodyHave, c.pending.size - c.bodyHave, 0);
        if (n > 0) c.bodyHave += static_cast<size_t>(n);
    } else {
        if (c.stagedAt > 0) {
            c.staged.erase(0, c.stagedAt);
            c.stagedAt = 0;
        }
        char buffer[65536];
        n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) c.staged.append(buffer, static_cast<size_t>(n));
    }
    if (n > 0) return Received::Some;
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return Received::WouldBlock;
    return Received::Closed;
}

// Larger socket buffers: a message of megabytes then needs fewer rounds of waiting.
void WidenBuffers(int fd)
{
    const int bytes = 4 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void Close(int id)
{
    auto it = T().connections.find(id);
    if (it == T().connections.end()) return;
    ::close(it->second->fd);
    T().connections.erase(it);
    if (GetState().client) {
        // The server is gone: this process's windows are all that is left.
        GetState().client = false;
        GetState().directory.clear();
    } else {
        ForgetConnection(id);
    }
}

bool Write(int id, const Frame& f)
{
    auto it = T().connections.find(id);
    if (it == T().connections.end()) return false;
    char header[kHeader];
    PutHeader(header, f);
    // The header and the bytes go out as they stand, without a frame made of them.
    iovec parts[2] = {{header, kHeader}, {const_cast<char*>(f.data), f.size}};
    const size_t total = kHeader + f.size;
    size_t done = 0;
    const int fd = it->second->fd;
    while (done < total) {
        iovec rest[2];
        int count = 0;
        size_t skip = done;
        for (const iovec& part : parts) {
            if (skip >= part.iov_len) {
                skip -= part.iov_len;
                continue;
            }
            rest[count++] = iovec{static_cast<char*>(part.iov_base) + skip, part.iov_len - skip};
            skip = 0;
        }
        msghdr message{};
        message.msg_iov = rest;
        message.msg_iovlen = static_cast<size_t>(count);
        const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR)) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Keep taking what the peer writes meanwhile, so two large sends cannot block each other.
            pollfd p{fd, POLLOUT | POLLIN, 0};
            ::poll(&p, 1, 100);
            if ((p.revents & POLLIN) != 0) {
                it = T().connections.find(id);
                if (it == T().connections.end()) return false;
                if (ReceiveSome(*it->second) == Received::Closed) {
                    Close(id);
                    return false;
                }
            }
            continue;
        }
        Close(id);
        return false;
    }
    return true;
}

void Handle(int id, Frame& f)
{
    switch (f.type) {
        case FrameType::Call: {
            DWORD pid = T().connections.count(id) ? T().connections[id]->processId : 0;
            Frame reply;
            reply.type = FrameType::CallReply;
            reply.seq = f.seq;
            reply.a = RunDirectoryOp(static_cast<Op>(f.op), f.a, f.b, f.Text(), pid, id);
            Write(id, reply);
            break;
        }
        case FrameType::Send: {
            const bool copyData = (f.flags & 1) != 0;
            // The frame's buffer is the receiver's own copy of the data.
            const Payload payload{f.data, f.size, true};
            LRESULT result = DeliverSend(f.a, f.op, static_cast<WPARAM>(f.b), static_cast<LPARAM>(f.c), copyData,
                                         static_cast<ULONG_PTR>(f.d), payload);
            Frame reply;
            reply.type = FrameType::SendReply;
            reply.seq = f.seq;
            reply.a = static_cast<UInt64>(result);
            Write(id, reply);
            break;
        }
        case FrameType::Post:
            DeliverPost(f.a, f.op, static_cast<WPARAM>(f.b), static_cast<LPARAM>(f.c));
            break;
        case FrameType::CallReply:
        case FrameType::SendReply:
            T().replies[f.seq] = std::move(f);
            break;
    }
}

void Accept()
{
    int fd = ::accept4(T().listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    ucred cred{};
    socklen_t len = sizeof cred;
    // Only processes of this user share its windows, as on one desktop; the socket itself is open to all.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
        ::close(fd);
        return;
    }
    WidenBuffers(fd);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->processId = static_cast<DWORD>(cred.pid);
    T().connections[T().nextId++] = std::move(c);
}

// Reads what one connection has and handles its whole frames.
bool ReadFrom(int id)
{
    auto it = T().connections.find(id);
    if (it == T().connections.end()) return false;
    bool any = false;
    for (;;) {
        const Received r = ReceiveSome(*it->second);
        if (r == Received::Some) continue;
        if (r == Received::WouldBlock) break;
        // Closed: handle what came before the end, then forget the connection.
        Frame f;
        while (TakeFrame(*it->second, f)) {
            Handle(id, f);
            any = true;
            it = T().connections.find(id);
            if (it == T().connections.end()) return any;
        }
        Close(id);
        return true;
    }
    Frame f;
    while (true) {
        it = T().connections.find(id);
        if (it == T().connections.end() || !TakeFrame(*it->second, f)) break;
        Handle(id, f);  // may serve further frames of this connection, nested
        any = true;
    }
    return any;
}

// As SendMessage does, waits as long as the receiver takes (serving what is sent
// here meanwhile); only a receiver that goes away ends the wait.
bool WaitReply(int connection, UInt64 seq, Frame& reply)
{
    while (true) {
        auto r = T().replies.find(seq);
        if (r != T().replies.end()) {
            reply = std::move(r->second);
            T().replies.erase(r);
            return true;
        }
        if (T().connections.count(connection) == 0) return false;
        ServeIncoming(50);
    }
}

int Target(int connection) { return GetState().client ? 1 : connection; }

}  // namespace

bool TransportActive() { return T().listenFd >= 0 || !T().connections.empty(); }

bool ServeIncoming(int timeoutMs)
{
    std::vector<pollfd> fds;
    std::vector<int> ids;
    if (T().listenFd >= 0) {
        fds.push_back(pollfd{T().listenFd, POLLIN, 0});
        ids.push_back(0);
    }
    for (auto& [id, c] : T().connections) {
        fds.push_back(pollfd{c->fd, POLLIN, 0});
        ids.push_back(id);
    }
    if (fds.empty()) return false;
    int n = ::poll(fds.data(), fds.size(), timeoutMs);
    if (n <= 0) return false;
    bool any = false;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        if (ids[i] == 0)
            Accept();
        else
            any = ReadFrom(ids[i]) || any;
    }
    return any;
}

// A new outgoing frame with the next sequence number.
Frame NewFrame(FrameType type, UInt32 op, UInt64 a, UInt64 b, UInt64 c = 0)
{
    Frame f;
    f.type = type;
    f.seq = T().nextSeq++;
    f.op = op;
    f.a = a;
    f.b = b;
    f.c = c;
    return f;
}

bool RemoteSend(int connection, UInt64 window, UINT message, WPARAM wParam, LPARAM lParam, bool copyData,
                ULONG_PTR dwData, const Payload& payload, LRESULT& result)
{
    Frame f = NewFrame(FrameType::Send, message, window, wParam, static_cast<UInt64>(lParam));
    f.d = dwData;
    f.flags = copyData ? 1 : 0;
    f.data = payload.data;
    f.size = payload.size;
    const int target = Target(connection);
    if (!Write(target, f)) return false;
    Frame reply;
    if (!WaitReply(target, f.seq, reply)) return false;
    result = static_cast<LRESULT>(reply.a);
    return true;
}

bool RemotePost(int connection, UInt64 window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Frame f = NewFrame(FrameType::Post, message, window, wParam, static_cast<UInt64>(lParam));
    return Write(Target(connection), f);
}

bool RemoteCall(Op op, UInt64 a, UInt64 b, const std::string& text, UInt64& result)
{
    Frame f = NewFrame(FrameType::Call, static_cast<UInt32>(op), a, b);
    f.data = text.data();
    f.size = text.size();
    if (!Write(1, f)) return false;
    Frame reply;
    if (!WaitReply(1, f.seq, reply)) return false;
    result = reply.a;
    return true;
}

}  // namespace Win::Detail

namespace Win {

using namespace Detail;

namespace {

int counter = 0;

sockaddr_un AbstractAddress(const std::string& name, socklen_t& length)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // An abstract socket: no file to clean up, gone with the process.
    size_t n = std::min(name.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, name.data(), n);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return addr;
}

}  // namespace

std::string StartWindowServer()
{
    if (T().listenFd >= 0) return T().address;
    if (GetState().client) return std::string();
    std::string name = "tolvane-window-server-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::string();
    socklen_t length = 0;
    sockaddr_un addr = AbstractAddress(name, length);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return std::string();
    }
    T().listenFd = fd;
    T().address = name;
    return name;
}

bool ConnectToWindowServer(const std::string& address)
{
    if (address.empty() || T().listenFd >= 0 || GetState().client) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    socklen_t length = 0;
    sockaddr_un addr = AbstractAddress(address, length);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    WidenBuffers(fd);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    T().connections[1] = std::move(c);
    // From now on the server's directory counts; windows made before joining are not carried over.
    GetState() = State();
    GetState().client = true;
    return true;
}

bool IsConnectedToWindowServer() { return GetState().client; }

void StopWindowServer()
{
    std::vector<int> ids;
    for (auto& [id, c] : T().connections) ids.push_back(id);
    for (int id : ids) Close(id);
    if (T().listenFd >= 0) ::close(T().listenFd);
    T().listenFd = -1;
    T().address.clear();
    T().replies.clear();
}

}  // namespace Win
