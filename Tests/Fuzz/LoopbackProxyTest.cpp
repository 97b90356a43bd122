// The fuzz harness's proxy setting: whatever address or name a download's URL
// gives, the transfer goes to the loopback port and nowhere else.
#include "LoopbackProxy.hpp"

#include "Library/Download/LibraryDownload.hpp"
#include "Support/AddonFixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Accepts connections on a loopback port, keeps each request's first line and
// closes the connection without an answer.
class HeadListener {
public:
    HeadListener()
    {
        socketId = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socketId < 0 || ::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socketId, 4) != 0 ||
            ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        server = std::thread([this] { Serve(); });
    }
    ~HeadListener()
    {
        if (server.joinable()) {
            ::shutdown(socketId, SHUT_RDWR);  // ends the accept
            server.join();
        }
        if (socketId >= 0) ::close(socketId);
    }
    HeadListener(const HeadListener&) = delete;
    HeadListener& operator=(const HeadListener&) = delete;

    int Port() const { return port; }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> guard(lock);
        return lines;
    }

private:
    void Serve()
    {
        for (;;) {
            const int connection = ::accept(socketId, nullptr, nullptr);
            if (connection < 0) return;
            std::string head;
            char buffer[512];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, static_cast<size_t>(got));
            }
            {
                // Kept before the close, which ends the transfer the test then looks at.
                std::lock_guard<std::mutex> guard(lock);
                lines.push_back(head.substr(0, head.find("\r\n")));
            }
            ::close(connection);
        }
    }

    int socketId = -1;
    int port = 0;
    std::thread server;
    std::mutex lock;
    std::vector<std::string> lines;
};

class LoopbackProxyTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        target = (std::filesystem::temp_directory_path() / ("tolvane-proxy-" + std::to_string(::getpid()) + ".gsm"))
                     .string();
    }
    void TearDown() override
    {
        Win::Testing::SetInternetProxySettings({});
        std::error_code ec;
        std::filesystem::remove(target, ec);
        AddonFixture::TearDown();
    }
    // The alerts of the report window since the last call.
    std::vector<std::string> TakeAlerts()
    {
        std::vector<std::string> alerts;
        for (const Sim::ReportLine& line : Out().report)
            if (line.alert) alerts.push_back(line.text);
        Out().report.clear();
        return alerts;
    }
    std::string target;
};

TEST_F(LoopbackProxyTest, EveryDownloadReachesTheLoopbackListener)
{
    HeadListener listener;
    ASSERT_GT(listener.Port(), 0);
    FuzzHarness::SendDownloadsTo(listener.Port());
    struct Case {
        const char* url;
        const char* head;
    };
    // TEST-NET addresses and a name no resolver knows: none of them may be dialled or looked up.
    const std::vector<Case> cases = {
        {"http://192.0.2.1/library/Chair.gsm", "GET http://192.0.2.1/library/Chair.gsm HTTP/1.1"},
        {"https://198.51.100.7/library/Chair.gsm", "CONNECT 198.51.100.7:443 HTTP/1.1"},
        {"http://203.0.113.9:9/x", "GET http://203.0.113.9:9/x HTTP/1.1"},
        {"http://library.invalid/Chair.gsm", "GET http://library.invalid/Chair.gsm HTTP/1.1"},
    };
    for (const Case& c : cases) {
        const size_t before = listener.Lines().size();
        TakeAlerts();
        EXPECT_FALSE(DownloadFile(c.url, target)) << c.url;
        const std::vector<std::string> lines = listener.Lines();
        ASSERT_EQ(lines.size(), before + 1) << c.url << ": the transfer did not reach the listener";
        EXPECT_EQ(lines.back(), c.head);
        // The listener's close ends the transfer; no time limit was waited for.
        const std::vector<std::string> alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u) << c.url;
        EXPECT_EQ(alerts[0].find("timed out"), std::string::npos) << alerts[0];
    }
}

TEST_F(LoopbackProxyTest, TheHarnessPortRefusesAtOnce)
{
    const int port = FuzzHarness::ClosedLoopbackPort();
    ASSERT_GT(port, 0);
    FuzzHarness::SendDownloadsTo(port);
    TakeAlerts();
    EXPECT_FALSE(DownloadFile("http://192.0.2.1/library/Chair.gsm", target));
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("127.0.0.1 port " + std::to_string(port)), std::string::npos) << alerts[0];
}

}  // namespace
