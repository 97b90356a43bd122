#include "ProxySetting.hpp"

#include "GS/UniString.hpp"
#include "Win/Proxy.hpp"

namespace Library {

namespace {

constexpr size_t kMaxProxyChars = 1023;

bool IsSeparator(wchar_t c) { return c == L'\t' || c == L'\r' || c == L'\n' || c == L' ' || c == L';'; }

// The proxy an entry gives, or "" when it gives none.
std::wstring ProxyOfEntry(std::wstring entry)
{
    size_t equals = entry.find(L'=');
    size_t schemeMark = entry.find(L"://");
    if (equals != std::wstring::npos && (schemeMark == std::wstring::npos || equals < schemeMark)) {
        if (entry.compare(0, equals, L"http") != 0) return L"";
        entry = entry.substr(equals + 1);
        schemeMark = entry.find(L"://");
    }
    if (schemeMark != std::wstring::npos) {
        if (entry.compare(0, schemeMark, L"http") != 0) return L"";
        entry = entry.substr(schemeMark + 3);
    }
    return entry;
}

}  // namespace

std::string ProxyFromList(const std::wstring& list)
{
    size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && IsSeparator(list[at])) ++at;
        size_t end = at;
        while (end < list.size() && !IsSeparator(list[end])) ++end;
        if (end == at) break;
        std::wstring proxy = ProxyOfEntry(list.substr(at, end - at));
        at = end;
        if (proxy.empty()) continue;
        std::string text = GS::UniString(proxy.c_str()).ToCStr(GS::CC_Default);
        if (text.size() > kMaxProxyChars) continue;  // a cut address would name another proxy
        return text;
    }
    return "";
}

std::string CurrentUserProxy()
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return "";
    std::string proxy = config.lpszProxy != nullptr ? ProxyFromList(config.lpszProxy) : "";
    GlobalFree(config.lpszAutoConfigUrl);
    GlobalFree(config.lpszProxy);
    GlobalFree(config.lpszProxyBypass);
    return proxy;
}

}  // namespace Library
