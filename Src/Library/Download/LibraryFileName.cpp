#include "LibraryFileName.hpp"

#include <cctype>
#include <cstddef>

namespace Library {

namespace {

constexpr size_t kMaxFileNameBytes = 255;

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool PercentDecode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool IsUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || (c >= 0xC0 && c < 0xC2) || c > 0xF4) return false;
        if (i + extra >= text.size()) return false;
        unsigned long code = extra == 0 ? c : c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices on Windows, with any extension.
bool IsWindowsDeviceName(const std::string& name)
{
    std::string stem = Upper(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string RefusedFileNameReason(const std::string& name)
{
    if (name.empty()) return "the name is empty";
    if (name.size() > kMaxFileNameBytes) return "the name is longer than 255 bytes";
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "the name holds a control character";
        if (c == '/' || c == '\\') return "the name holds a path separator";
        if (c == ':') return "the name holds a drive colon";
    }
    // Windows refuses these in a name; '?' and '*' are its wildcards.
    if (name.find_first_of("<>\"|?*") != std::string::npos) return "the name holds a character Windows does not allow";
    if (name == "." || name.find("..") != std::string::npos) return "the name holds a parent folder step";
    // Windows drops a trailing dot or blank: "x.gsm." would be written as "x.gsm",
    // past the check of what the folder holds already.
    if (name.back() == '.' || name.back() == ' ') return "the name ends with a dot or a blank";
    if (!IsUtf8(name)) return "the name is not UTF-8 text";
    if (IsWindowsDeviceName(name)) return "the name is reserved on Windows";
    return "";
}

FileNameOfUrl LibraryFileNameOfUrl(const std::string& url)
{
    FileNameOfUrl result;
    std::string text = url.substr(0, url.find('#'));
    text = text.substr(0, text.find('?'));
    // The path starts after the authority ("scheme://host:port").
    size_t pathStart = 0;
    size_t scheme = text.find("://");
    if (scheme != std::string::npos) {
        pathStart = text.find('/', scheme + 3);
        if (pathStart == std::string::npos) {
            result.reason = "the URL has no path";
            return result;
        }
    }
    size_t lastSlash = text.rfind('/');
    if (lastSlash == std::string::npos || lastSlash < pathStart) {
        result.reason = "the URL has no path";
        return result;
    }
    std::string decoded;
    if (!PercentDecode(text.substr(lastSlash + 1), decoded)) {
        result.reason = "the name holds a malformed percent escape";
        return result;
    }
    result.reason = RefusedFileNameReason(decoded);
    if (!result.reason.empty()) return result;
    result.ok = true;
    result.name = decoded;
    return result;
}

std::string TransferUrl(const std::string& url)
{
    // The authority ends where the path, the query or the fragment begins.
    size_t authority = 0;
    const size_t scheme = url.find("://");
    if (scheme != std::string::npos && scheme > 0) {
        bool isScheme = true;
        for (size_t i = 0; i < scheme; ++i) isScheme = isScheme && IsSchemeCharacter(url[i]);
        if (isScheme) authority = scheme + 3;
    }
    const size_t pathStart = url.find_first_of("/?#", authority);
    if (pathStart == std::string::npos) return url;
    const size_t fragment = url.find('#', pathStart);
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = url.substr(0, pathStart);
    out.reserve(url.size());
    for (size_t i = pathStart; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x80 || i > fragment) {
            out += url[i];
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

size_t NativePathCharacters(const std::string& utf8Path)
{
    size_t units = 0;
    for (char c : utf8Path) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) == 0x80) continue;  // a continuation byte
        units += u >= 0xF0 ? 2 : 1;        // outside the basic plane: a surrogate pair
    }
    return units;
}

}  // namespace Library
