#include "LibraryDownloadFixture.hpp"

#include "Library/Download/LibraryFileWriter.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Support/LogText.hpp"

#include "GS/TextHelpers.hpp"
#include "Win/Proxy.hpp"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

LoopbackHttpServer* LibraryDownloadFixture::server = nullptr;

namespace {

// Gathers a body that may arrive in several pieces; returning true lets the transfer go on.
class TextSink : public Library::BodySink {
public:
    bool Take(const char* data, size_t size) override
    {
        text.append(data, size);
        return true;
    }
    std::string text;
};

}  // namespace

void LibraryDownloadFixture::SetUpTestSuite() { server = new LoopbackHttpServer(); }

void LibraryDownloadFixture::TearDownTestSuite()
{
    delete server;
    server = nullptr;
}

Library::DownloadLimits LibraryDownloadFixture::TestLimits()
{
    Library::DownloadLimits limits;
    limits.connectTimeoutMilliseconds = 2000;
    limits.lowSpeedBytesPerSecond = 1000;
    limits.lowSpeedSeconds = 1;
    limits.maxBytes = 65536;
    limits.maxRedirects = 3;
    return limits;
}

void LibraryDownloadFixture::SetUp()
{
    AddonFixture::SetUp();
    ASSERT_TRUE(server->Ok()) << server->Error();
    base = temp.Path();
    folder = base + "/Tolvane";
    fs::create_directory(folder);
    GS::CopyCString(folder.c_str(), State().libraryFolderPath, sizeof State().libraryFolderPath);
    Win::Testing::SetInternetProxySettings({});
    UseLimits(TestLimits());
}

void LibraryDownloadFixture::UseLimits(const Library::DownloadLimits& limits)
{
    installed.reset();
    fetcher = std::make_unique<Library::CurlFetcher>(limits);
    installed = std::make_unique<Library::ScopedFetcher>(*fetcher);
}

void LibraryDownloadFixture::TearDown()
{
    installed.reset();
    fetcher.reset();
    Library::Testing::FailFileStep(Library::Testing::FileStep::None);
    Win::Testing::SetInternetProxySettings({});
    State().libraryFolderPath[0] = '\0';
    AddonFixture::TearDown();
}

std::vector<std::string> LibraryDownloadFixture::Entries(const std::string& dir) const
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir.empty() ? folder : dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string LibraryDownloadFixture::Content(const std::string& name) const
{
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void LibraryDownloadFixture::WriteEntry(const std::string& name, const std::string& content) const
{
    std::ofstream(folder + "/" + name, std::ios::binary) << content;
}

int LibraryDownloadFixture::Hits() const
{
    // A separate fetcher leaves the tested one alone. The request for the count is itself counted,
    // so two calls with nothing between them differ by 1.
    Library::CurlFetcher plain;
    TextSink sink;
    plain.Fetch(server->Url("/hits"), "", sink);
    return std::atoi(sink.text.c_str());
}

std::vector<std::string> LibraryDownloadFixture::Verbose() const
{
    std::vector<std::string> lines;
    for (const Sim::ReportLine& line : Sim::GetOutput().report)
        if (!line.alert) lines.push_back(line.text);
    return lines;
}

std::vector<std::string> LibraryDownloadFixture::LogLines() const { return LogText::Lines(); }
