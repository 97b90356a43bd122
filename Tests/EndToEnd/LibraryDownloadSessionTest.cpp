// Each deliverable in the host runner fetching library files that the browser
// names by URL, from a loopback server: a URL outside ASCII is fetched under its
// decoded name on every road, a name Windows could not hold is refused.
#include "HostSession.hpp"

#include "Support/HttpServer.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LibraryDownloadSessionTest : public HostSessionTest {
protected:
    // The files of that name below the runner's root.
    std::vector<std::string> Found(const std::string& name) const
    {
        std::vector<std::string> paths;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir + "/root", ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().filename().string() == name) paths.push_back(it->path().string());
        return paths;
    }
    static std::string Content(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Load(const char* verb, const std::string& url)
    {
        return std::string(R"({"verb":")") + verb + R"(","commandParameters":{"dependencies":[{"url":")" + url +
               R"("}],"elementname":"Door 01"}})";
    }
};

TEST_P(LibraryDownloadSessionTest, NonAsciiUrlsAreFetchedAndUnsafeNamesRefused)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    const std::string downloadError = R"(\"message\":\"object library download error\")";
    const std::vector<std::string> requests = {
        Load("LOAD-MODULES", server.Url("/files/T\xC3\xBCr.gsm")),
        Load("LOAD", server.Url("/files/Gr\xC3\xBC\xC3\x9F" "e%20Stuhl.gsm?v=\xC3\xA9")),
        R"([{"verb":"UPDATE","archicadId":"00000000-0000-0000-0000-000000000001","plainIntelligentObject":{"url":")" +
            server.Url("/files/B\xC3\xA4nk.gsm") + R"(","elementname":"Door 01"},"attributeList":[]}])",
        Load("LOAD", server.Url("/files/Desk.gsm.")),
        Load("LOAD-MODULES", server.Url("/files/Desk%3F.gsm")),
    };
    int code = 0;
    const auto replies = Replies(Lines(RunHost("--requests '" + WriteRequests("requests.txt", requests) + "'", &code)));
    EXPECT_EQ(code, 0);
    ASSERT_EQ(replies.size(), requests.size());
    EXPECT_EQ(replies[0].find(downloadError), std::string::npos) << replies[0];
    EXPECT_EQ(replies[1].find(downloadError), std::string::npos) << replies[1];
    EXPECT_EQ(replies[2].find("library download error"), std::string::npos) << replies[2];
    EXPECT_NE(replies[3].find(downloadError), std::string::npos) << replies[3];
    EXPECT_NE(replies[4].find(downloadError), std::string::npos) << replies[4];

    const struct {
        const char* name;
        const char* content;  // the path as the server was asked for it
    } fetched[] = {
        {"T\xC3\xBCr.gsm", "LIB:T%C3%BCr.gsm"},
        {"Gr\xC3\xBC\xC3\x9F" "e Stuhl.gsm", "LIB:Gr%C3%BC%C3%9Fe%20Stuhl.gsm"},
        {"B\xC3\xA4nk.gsm", "LIB:B%C3%A4nk.gsm"},
    };
    for (const auto& f : fetched) {
        const std::vector<std::string> paths = Found(f.name);
        ASSERT_EQ(paths.size(), 1u) << f.name;
        EXPECT_EQ(Content(paths[0]), f.content);
    }
    EXPECT_TRUE(Found("Desk.gsm").empty());
    EXPECT_TRUE(Found("Desk.gsm.").empty());
    EXPECT_TRUE(Found("Desk?.gsm").empty());
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LibraryDownloadSessionTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
