// Keeps every download a fuzzed input asks for on this machine. The add-on's
// fetcher takes its proxy from the user's Internet settings and sets it on every
// transfer, which also turns libcurl's proxy environment variables off; with the
// setting naming a loopback port, no name is resolved and no other address is
// dialled, whatever the URL names.
#pragma once
#include "Win/Proxy.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace FuzzHarness {

// Sets the user's proxy to 127.0.0.1:port for every scheme. The variables that
// name hosts to reach without a proxy are dropped, as libcurl honours them even
// beside an explicit proxy.
inline void SendDownloadsTo(int port)
{
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    Win::Testing::InternetProxySettings settings;
    settings.proxy = L"127.0.0.1:" + std::to_wstring(port);
    Win::Testing::SetInternetProxySettings(settings);
}

// A loopback port that this process holds bound and never listens on, so a
// connection to it is refused at once and no other process can take it over.
// The socket stays open for the process's life. Gives 0 when no port is free.
inline int ClosedLoopbackPort()
{
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketId < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socketId);
        return 0;
    }
    return ntohs(address.sin_port);
}

}  // namespace FuzzHarness
