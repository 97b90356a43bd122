// The download proxy taken from the user's Internet settings.
#include "Library/Download/ProxySetting.hpp"

#include "Win/Proxy.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks which entry of a proxy list is used for plain HTTP, and that the current user's settings
// lead to the same choice. Entries are separated by semicolons or white space, and the first
// usable one wins: it is marked for http or names no scheme at all.
TEST(ProxySettingTest, FirstEntryForPlainHttp)
{
    struct Case {
        const wchar_t* list;
        const char* proxy;
    };
    const std::vector<Case> cases = {
        {L"", ""},
        {L" ;\t\r\n", ""},
        {L"proxy.local:8080", "proxy.local:8080"},
        {L"https=secure.local:443;http=plain.local:3128", "plain.local:3128"},
        {L"https=secure.local:443", ""},
        {L"ftp=files.local:21 socks=socks.local:1080", ""},
        {L"https://secure.local:443", ""},
        {L"http://plain.local:3128", "plain.local:3128"},
        {L"HTTP://plain.local:3128", ""},  // the scheme is compared exactly
        {L"http=http://plain.local:3128", "plain.local:3128"},
        {L"http=https://secure.local", ""},
        {L"https=a.local\thttp=b.local;c.local", "b.local"},
        {L"socks://s.local:1080\nfallback.local:8000", "fallback.local:8000"},
        {L"http=;next.local:1", "next.local:1"},
        {L"caf\u00e9.local:80", "caf\xE9.local:80"},  // 8-bit text of the host's default code
    };
    for (const Case& c : cases) EXPECT_EQ(Library::ProxyFromList(c.list), c.proxy) << "list: " << c.list;
}

TEST(ProxySettingTest, OverlongEntryDoesNotCount)
{
    // 1023 characters is the longest entry accepted; one more and the search moves on to the next
    // entry.
    const std::wstring longest(1023, L'p');
    EXPECT_EQ(Library::ProxyFromList(longest), std::string(1023, 'p'));
    EXPECT_EQ(Library::ProxyFromList(longest + L"p;short.local:1"), "short.local:1");
}

TEST(ProxySettingTest, CurrentUserSettingsAreReadAndFreed)
{
    using Win::Testing::InternetProxySettings;
    struct Case {
        InternetProxySettings settings;
        const char* proxy;
    };
    InternetProxySettings noProxyText;
    noProxyText.autoDetect = true;
    noProxyText.autoConfigUrl = L"http://wpad.local/wpad.dat";
    InternetProxySettings withProxy;
    withProxy.proxy = L"https=s.local:1;http=p.local:3128";
    withProxy.proxyBypass = L"<local>";
    // The copy keeps its proxy text, so an empty result can come from nothing but the failed call.
    InternetProxySettings failing = withProxy;
    failing.callFails = true;
    const std::vector<Case> cases = {
        {InternetProxySettings{}, ""},
        {noProxyText, ""},
        {withProxy, "p.local:3128"},
        {failing, ""},
    };
    for (const Case& c : cases) {
        Win::Testing::SetInternetProxySettings(c.settings);
        EXPECT_EQ(Library::CurrentUserProxy(), c.proxy);
        // Checked after each case, because the bypass and configuration texts have to be freed
        // too, although they do not affect the result.
        EXPECT_EQ(Win::Testing::UnfreedProxyTexts(), 0);
    }
    // The simulated settings outlive the test, so they are reset for those that follow.
    Win::Testing::SetInternetProxySettings(InternetProxySettings{});
}

}  // namespace
