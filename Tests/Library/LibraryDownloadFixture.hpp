// The add-on in a fresh host with a library folder of its own, downloading from
// a loopback server with small limits, so that time-outs and size limits show
// within a second.
#pragma once
#include "Support/AddonFixture.hpp"
#include "Support/HttpServer.hpp"
#include "Support/TempFolder.hpp"

#include "Library/Download/CurlFetcher.hpp"

#include <memory>
#include <string>
#include <vector>

class LibraryDownloadFixture : public AddonFixture {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Library::DownloadLimits TestLimits();
    // Downloads from now on with these limits.
    void UseLimits(const Library::DownloadLimits& limits);
    static std::string Url(const std::string& path) { return server->Url(path); }

    // The names in a folder (the library folder by default), sorted.
    std::vector<std::string> Entries(const std::string& dir = "") const;
    std::string Content(const std::string& name) const;
    void WriteEntry(const std::string& name, const std::string& content) const;
    // The requests the server has served so far.
    int Hits() const;
    std::vector<std::string> Verbose() const;
    std::vector<std::string> LogLines() const;

    static LoopbackHttpServer* server;
    TempFolder temp{"tolvane-library"};
    std::string base;    // a fresh folder that holds the library folder
    std::string folder;  // the library folder
    std::unique_ptr<Library::CurlFetcher> fetcher;
    std::unique_ptr<Library::ScopedFetcher> installed;
};
