// The proxy for downloads, from the user's Internet settings: the first entry of
// the proxy list that serves plain http.
#pragma once
#include <string>

namespace Library {

// Entries are separated by tab, CR, LF, blank or ";". "scheme=value" counts only
// for the scheme "http" (as its value); an entry with "://" only when the part
// before it is "http" (as the text after it); any other entry as it stands.
// Gives the 8-bit text (host character code 0) of the first entry that counts,
// or "" for none. An entry longer than 1023 characters does not count.
std::string ProxyFromList(const std::wstring& list);

// The current user's proxy (WinHttpGetIEProxyConfigForCurrentUser), "" for none.
std::string CurrentUserProxy();

}  // namespace Library
