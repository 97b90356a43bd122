// A loopback HTTP or HTTPS server for download tests: library_http_server.py
// beside this file, run as a child process on 127.0.0.1 and an ephemeral port.
// It stops when this object goes (or by itself after two minutes).
#pragma once
#include <sys/types.h>

#include <string>

class LoopbackHttpServer {
public:
    // With a certificate and key file it serves HTTPS.
    explicit LoopbackHttpServer(const std::string& certFile = "", const std::string& keyFile = "");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Ok() const { return port > 0; }
    const std::string& Error() const { return error; }
    int Port() const { return port; }
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string Url(const std::string& path) const;

private:
    bool tls;
    pid_t pid = -1;
    int toServer = -1;  // the server's stdin: closing it stops the server
    int port = 0;
    std::string error;
};

// A self-signed certificate for 127.0.0.1 (openssl), written into folder.
bool MakeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile);
