// The stand-in's proxy settings call: the texts are copied into memory that the
// caller frees with GlobalFree, as Windows hands them out.
#include "Proxy.hpp"

#include "WinShell.hpp"

#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <set>

namespace {

// Answers the proxy query from settings that tests install, and remembers each text it gives out
// until GlobalFree takes it back. One state, made on first use, holds the settings and the set of
// outstanding pointers; the query, the free, the setter and the count all take its mutex. Texts
// already handed out are separate copies, so new settings leave them unchanged.
struct ProxyState {
    std::mutex lock;
    Win::Testing::InternetProxySettings settings;
    std::set<void*> handedOut;
};

ProxyState& State()
{
    // Never deleted, so a call made while static objects are being destroyed still finds a live
    // mutex.
    static auto* s = new ProxyState();
    return *s;
}

// Called with the lock held.
LPWSTR HandOut(ProxyState& state, const std::optional<std::wstring>& text)
{
    if (!text) return nullptr;
    // One more character for the terminator: a text of 3 characters takes 4 * sizeof(wchar_t)
    // bytes.
    auto* out = static_cast<wchar_t*>(std::malloc((text->size() + 1) * sizeof(wchar_t)));
    if (out == nullptr) return nullptr;
    std::wmemcpy(out, text->c_str(), text->size() + 1);
    state.handedOut.insert(out);
    return out;
}

}  // namespace

BOOL WinHttpGetIEProxyConfigForCurrentUser(WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config)
{
    if (config == nullptr) {
        SetLastError(87);  // ERROR_INVALID_PARAMETER
        return FALSE;
    }
    ProxyState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Tested before any field is written, so a failing call leaves config as it was.
    if (state.settings.callFails) {
        SetLastError(ERROR_WINHTTP_INTERNAL_ERROR);
        return FALSE;
    }
    config->fAutoDetect = state.settings.autoDetect ? TRUE : FALSE;
    config->lpszAutoConfigUrl = HandOut(state, state.settings.autoConfigUrl);
    config->lpszProxy = HandOut(state, state.settings.proxy);
    config->lpszProxyBypass = HandOut(state, state.settings.proxyBypass);
    return TRUE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (memory == nullptr) return nullptr;
    ProxyState& state = State();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // The set decides ownership: a pointer it does not hold never reaches std::free.
        if (state.handedOut.erase(memory) == 0) {
            SetLastError(6);  // ERROR_INVALID_HANDLE: not memory of ours
            return memory;
        }
    }
    std::free(memory);
    return nullptr;
}

namespace Win::Testing {

void SetInternetProxySettings(const InternetProxySettings& settings)
{
    ProxyState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.settings = settings;
}

int UnfreedProxyTexts()
{
    ProxyState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return static_cast<int>(state.handedOut.size());
}

}  // namespace Win::Testing
