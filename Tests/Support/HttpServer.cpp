#include "HttpServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string ScriptPath()
{
    // From CMake: __FILE__ is relative to the build folder when ccache rewrites
    // paths (base_dir), and the tests do not run there.
    return (std::filesystem::path(TOLVANE_TEST_SUPPORT_DIR) / "library_http_server.py").string();
}

// Reads the "PORT <n>" line, waiting at most ten seconds.
int ReadPort(int fd)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // The short poll lets the loop check its deadline about ten times a second. A child that
        // exits early closes its stdout, read gives 0 and the wait ends at once.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[64];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    if (line.compare(0, 5, "PORT ") != 0) return 0;
    return std::atoi(line.c_str() + 5);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : tls(!certFile.empty())
{
    int in[2], out[2];
    // Without O_CLOEXEC the child would inherit in[1] too and never see its own stdin end. The
    // copies made by dup2 below do not carry the flag, so descriptors 0 and 1 stay open in the
    // child.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        error = "no pipe";
        return;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        error = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"python3", ScriptPath()};
    if (tls) args.insert(args.end(), {"--cert", certFile, "--key", keyFile});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change or go before the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toServer = in[1];
    if (spawned != 0) {
        // Keeps the destructor from waiting for a process that was never started.
        pid = -1;
        error = "python3 did not start";
    } else {
        port = ReadPort(out[0]);
        if (port <= 0) error = "the server gave no port";
    }
    ::close(out[0]);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    if (toServer >= 0) ::close(toServer);
    if (pid <= 0) return;
    // 50 rounds of 20 ms give the child about one second; the waitpid after the kill reaps it.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

bool MakeSelfSignedCertificate(const std::string& folder, std::string& certFile, std::string& keyFile)
{
    certFile = folder + "/cert.pem";
    keyFile = folder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                                " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                keyFile + "' -out '" + certFile + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
