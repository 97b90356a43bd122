// Fetching one URL into a sink, behind a small interface so the download logic
// can run against any transport; the add-on's own transport is libcurl
// (CurlFetcher.hpp). The limits bound a transfer that would otherwise hold the
// host's user-interface thread for as long as a server keeps sending.
#pragma once
#include "GS/Types.hpp"

#include <cstddef>
#include <string>

namespace Library {

constexpr long kConnectTimeoutSeconds = 30;
// A transfer slower than this many bytes a second for kLowSpeedTimeSeconds is given up.
constexpr long kLowSpeedLimitBytesPerSecond = 256;
constexpr long kLowSpeedTimeSeconds = 60;
constexpr UInt64 kMaxLibraryFileBytes = UInt64(512) * 1024 * 1024;
constexpr long kMaxRedirects = 8;

struct DownloadLimits {
    long connectTimeoutMilliseconds = kConnectTimeoutSeconds * 1000;
    long lowSpeedBytesPerSecond = kLowSpeedLimitBytesPerSecond;
    long lowSpeedSeconds = kLowSpeedTimeSeconds;
    UInt64 maxBytes = kMaxLibraryFileBytes;
    long maxRedirects = kMaxRedirects;
};

// Takes the body as it arrives, in order; false stops the transfer.
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual bool Take(const char* data, size_t size) = 0;
};

enum class FetchResult {
    Done,            // the transfer finished with a 2xx status
    SetupFailed,     // the transport could not be prepared (message: the alert text)
    TransferFailed,  // connection, TLS, redirect, protocol or time-out failure (message: the transport's text)
    BadStatus,       // the final response's status is not 2xx
    TooLarge,        // the body exceeds the size limit
    SinkFailed,      // the sink refused the body
};

struct FetchOutcome {
    FetchResult result = FetchResult::SetupFailed;
    long httpStatus = 0;    // of the final response; 0 when none arrived
    UInt64 bodyBytes = 0;   // handed to the sink
    std::string firstBytes; // the body's first bytes (up to 3), also of a refused status
    std::string message;
};

class Fetcher {
public:
    virtual ~Fetcher() = default;
    // proxy: "" for a direct connection.
    virtual FetchOutcome Fetch(const std::string& url, const std::string& proxy, BodySink& sink) = 0;
};

// The fetcher downloads use: libcurl with the default limits, unless a
// ScopedFetcher has put another in place.
Fetcher& CurrentFetcher();

class ScopedFetcher {
public:
    explicit ScopedFetcher(Fetcher& fetcher);
    ~ScopedFetcher();
    ScopedFetcher(const ScopedFetcher&) = delete;
    ScopedFetcher& operator=(const ScopedFetcher&) = delete;

private:
    Fetcher* previous;
};

}  // namespace Library
