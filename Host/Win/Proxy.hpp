// The user's Internet proxy settings as the Windows stand-in keeps them. Nothing
// is configured by default; tests set the values that the call gives back.
#pragma once
#include "GS/Types.hpp"
#include "WinTypes.hpp"

#include <optional>
#include <string>

using HGLOBAL = void*;

struct WINHTTP_CURRENT_USER_IE_PROXY_CONFIG {
    BOOL fAutoDetect;
    LPWSTR lpszAutoConfigUrl;  // each text: null when not set, else freed by the caller with GlobalFree
    LPWSTR lpszProxy;
    LPWSTR lpszProxyBypass;
};

constexpr DWORD ERROR_WINHTTP_INTERNAL_ERROR = 12004;

TOLVANE_PLATFORM_API BOOL WinHttpGetIEProxyConfigForCurrentUser(WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config);
// Frees memory that the stand-in handed out for the caller to free; gives null on success.
TOLVANE_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL memory);

namespace Win::Testing {

struct InternetProxySettings {
    bool autoDetect = false;
    std::optional<std::wstring> autoConfigUrl;
    std::optional<std::wstring> proxy;
    std::optional<std::wstring> proxyBypass;
    bool callFails = false;  // the call answers FALSE with ERROR_WINHTTP_INTERNAL_ERROR
};

// Replaces the settings; a default-made value means no proxy at all.
TOLVANE_PLATFORM_API void SetInternetProxySettings(const InternetProxySettings& settings);
// The texts handed out by WinHttpGetIEProxyConfigForCurrentUser and not yet freed.
TOLVANE_PLATFORM_API int UnfreedProxyTexts();

}  // namespace Win::Testing
