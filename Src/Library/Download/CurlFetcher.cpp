#include "CurlFetcher.hpp"

#include "Pellam/Base/Log.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Library {

namespace {

// The library's global state, for one download.
class CurlGlobal {
public:
    CurlGlobal() : code(curl_global_init(CURL_GLOBAL_ALL)) {}
    ~CurlGlobal()
    {
        if (code == CURLE_OK) curl_global_cleanup();
    }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
    bool Ok() const { return code == CURLE_OK; }

private:
    CURLcode code;
};

class CurlEasy {
public:
    CurlEasy() : handle(curl_easy_init()) {}
    ~CurlEasy()
    {
        if (handle != nullptr) curl_easy_cleanup(handle);
    }
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;
    CURL* Get() const { return handle; }

private:
    CURL* handle;
};

const char* kAllowedProtocols = "http,https";

// An https download stays encrypted to its end: its redirects may only go to https.
// The scheme's letter case does not matter, as it does not to libcurl.
const char* RedirectProtocols(const std::string& url)
{
    const size_t end = url.find("://");
    if (end != 5) return kAllowedProtocols;
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https" ? "https" : kAllowedProtocols;
}

}  // namespace

// What the write function needs of one transfer.
struct CurlTransfer {
    CURL* handle = nullptr;
    BodySink* sink = nullptr;
    UInt64 maxBytes = 0;
    UInt64 received = 0;
    std::string firstBytes;
    FetchResult stop = FetchResult::Done;
};

FetchOutcome CurlFetcher::Fetch(const std::string& url, const std::string& proxy, BodySink& sink)
{
    FetchOutcome outcome;
    CurlGlobal global;
    if (!global.Ok()) {
        outcome.message = "Webservice init failed.";
        return outcome;
    }
    CurlEasy easy;
    CURL* h = easy.Get();
    if (h == nullptr) {
        outcome.message = "Webservice init failed.";
        return outcome;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    CurlTransfer transfer;
    transfer.handle = h;
    transfer.sink = &sink;
    transfer.maxBytes = limits.maxBytes;

    // Every failing option is reported. Without the error buffer, the user agent or
    // the proxy the download still goes on; without any other option it would not
    // be safe or bounded, so it does not start.
    if (curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer) != CURLE_OK) ShowAlert("Errorbuffer init failed.");
    bool settingsHold = true;
    auto required = [&](CURLcode code) {
        if (code == CURLE_OK) return;
        ShowAlert(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
        settingsHold = false;
    };
    auto convenience = [&](CURLcode code) {
        if (code != CURLE_OK) ShowAlert(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
    };
    required(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
    convenience(curl_easy_setopt(h, CURLOPT_USERAGENT, "ArchiCAD - AddOn"));
    required(curl_easy_setopt(h, CURLOPT_URL, url.c_str()));
    required(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlWriteToHandle));
    required(curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer));
    convenience(curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str()));
    required(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!limits.trustedCertificatesFile.empty())
        required(curl_easy_setopt(h, CURLOPT_CAINFO, limits.trustedCertificatesFile.c_str()));
    required(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
    required(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url)));
    required(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L));
    required(curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects));
    required(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMilliseconds));
    required(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond));
    required(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds));
    required(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMilliseconds));
    required(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes)));
    required(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));  // the host's process keeps its own signals
    if (!settingsHold) {
        outcome.message = "Webservice init failed.";
        return outcome;
    }

    CURLcode performed = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    outcome.httpStatus = status;
    outcome.bodyBytes = transfer.received;
    outcome.firstBytes = transfer.firstBytes;
    const bool statusGood = status >= 200 && status <= 299;
    if (performed == CURLE_FILESIZE_EXCEEDED)  // refused by the announced length, before any byte
        transfer.stop = statusGood ? FetchResult::TooLarge : FetchResult::BadStatus;
    if (transfer.stop != FetchResult::Done) {
        outcome.result = transfer.stop;
        if (transfer.stop == FetchResult::TooLarge)
            outcome.message = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return outcome;
    }
    if (performed != CURLE_OK) {
        outcome.result = FetchResult::TransferFailed;
        outcome.message = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(performed);
        return outcome;
    }
    outcome.result = statusGood ? FetchResult::Done : FetchResult::BadStatus;
    return outcome;
}

}  // namespace Library

size_t CurlWriteToHandle(char* data, size_t size, size_t count, void* transferPointer)
{
    if (transferPointer == nullptr) return 0;
    auto& transfer = *static_cast<Library::CurlTransfer*>(transferPointer);
    const size_t bytes = size * count;  // libcurl gives size 1
    if (transfer.firstBytes.size() < 3)
        transfer.firstBytes.append(data, std::min(bytes, 3 - transfer.firstBytes.size()));
    long status = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        // An error page is never kept: stop at its first bytes.
        transfer.stop = Library::FetchResult::BadStatus;
        return 0;
    }
    if (bytes > transfer.maxBytes - transfer.received) {
        transfer.stop = Library::FetchResult::TooLarge;
        return 0;
    }
    if (!transfer.sink->Take(data, bytes)) {
        transfer.stop = Library::FetchResult::SinkFailed;
        return 0;
    }
    transfer.received += bytes;
    return bytes;
}
