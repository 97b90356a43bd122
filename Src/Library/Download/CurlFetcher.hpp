// The libcurl transport: http and https only, redirects followed up to a limit
// (from https only to https), the server's certificate verified, the whole
// transfer bounded in time, the body streamed to the sink.
#pragma once
#include "Fetcher.hpp"

#include <cstddef>

namespace Library {

class CurlFetcher : public Fetcher {
public:
    explicit CurlFetcher(const DownloadLimits& limits = DownloadLimits{}) : limits(limits) {}
    FetchOutcome Fetch(const std::string& url, const std::string& proxy, BodySink& sink) override;

private:
    DownloadLimits limits;
};

}  // namespace Library

// libcurl's write function: hands the received bytes to the transfer's sink and
// gives their number, or 0 (which stops the transfer) when there is no transfer,
// the status is not 2xx, the size limit is passed or the sink refuses them.
size_t CurlWriteToHandle(char* data, size_t size, size_t count, void* transfer);
