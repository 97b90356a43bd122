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
// The whole transfer of one file, connection and redirects included: a server that
// keeps sending just above the low-speed limit, or sends for a while and then
// stalls, holds the host no longer than this.
constexpr long kTransferTimeoutSeconds = 300;
constexpr UInt64 kMaxLibraryFileBytes = UInt64(512) * 1024 * 1024;
// Redirects followed; from an https URL only to https.
constexpr long kMaxRedirects = 8;

struct DownloadLimits {
    long connectTimeoutMilliseconds = kConnectTimeoutSeconds * 1000;
    long lowSpeedBytesPerSecond = kLowSpeedLimitBytesPerSecond;
    long lowSpeedSeconds = kLowSpeedTimeSeconds;
    long transferTimeoutMilliseconds = kTransferTimeoutSeconds * 1000;
    UInt64 maxBytes = kMaxLibraryFileBytes;
    long maxRedirects = kMaxRedirects;
    // A PEM file of certificates trusted in place of the system's authorities, so
    // that tests can serve HTTPS on loopback; empty (always, in the add-on): the system's.
    std::string trustedCertificatesFile;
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
