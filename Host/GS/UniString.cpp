/*
 * Converts text between 8-bit bytes, UTF-16 units and wide characters, and builds the string class
 * on those conversions. Decoding comes in a strict form, which reports failure, and a lenient
 * form, which substitutes. DecodeText and EncodeText offer the strict form, while the constructors
 * decode leniently and ToCStr falls back to substitution when strict encoding fails. One
 * Windows-1252 table serves both directions, and the encoders share one walk over the units that
 * joins surrogate pairs.
 */
#include "UniString.hpp"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace GS {

namespace {

// Windows-1252 characters 0x80..0x9F; 0 marks the five unassigned bytes.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Reads one UTF-8 sequence at i; false when it is malformed.
bool ReadUtf8Sequence(const std::string& bytes, size_t i, char32_t& cp, size_t& length)
{
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The high bits of the lead byte give the number of bytes to follow, and the remaining bits
    // start the code point. E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC
    // after the third.
    size_t extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    for (size_t k = 1; k <= extra; ++k) {
        if (i + k >= bytes.size()) return false;
        unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs each length. Without this test C0 80 would pass as a second
    // spelling of 0. Encoded surrogates are rejected too, so decoding valid UTF-8 cannot produce a
    // lone one.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    length = extra + 1;
    return true;
}

void AppendUnits(char32_t cp, std::u16string& out)
{
    // Above U+FFFF the code point is split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
    // whose upper part 0x3D gives D83D and whose low ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Strict: false on the first malformed sequence. Lenient: each malformed byte
// becomes U+FFFD and the rest is kept.
bool DecodeUtf8(const std::string& bytes, std::u16string& out, bool lenient)
{
    out.clear();
    // Enough for the whole result, since no UTF-8 sequence yields more UTF-16 units than it has
    // bytes; four bytes give two units.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        size_t length = 0;
        if (ReadUtf8Sequence(bytes, i, cp, length)) {
            AppendUnits(cp, out);
            i += length;
        } else if (lenient) {
            out.push_back(u'\uFFFD');
            // Advances by one byte only, because the next byte may start a good sequence: E2 41
            // becomes U+FFFD followed by "A".
            ++i;
        } else {
            // The units decoded so far stay in out, so its content counts only when the result is
            // true.
            return false;
        }
    }
    return true;
}

// Strict: false on one of the five bytes Windows-1252 leaves unassigned. Lenient:
// such a byte stands for the control character of the same number, as Windows maps it.
bool Decode8Bit(const std::string& bytes, std::u16string& out, bool lenient)
{
    out.clear();
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        char16_t u = c;
        // Only 0x80..0x9F need the table: 0x80 becomes U+20AC. Bytes from 0xA0 up already equal
        // their code points. For 0x81 the entry is 0, so strict decoding fails and lenient
        // decoding keeps U+0081.
        if (c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80] != 0) u = kCp1252High[c - 0x80];
        else if (c >= 0x80 && c <= 0x9F && !lenient) return false;
        out.push_back(u);
    }
    return true;
}

// Does no range check of its own: the callers pass code points that ForEachCodePoint found valid,
// or U+FFFD. U+20AC comes out as E2 82 AC.
void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Walks UTF-16 units as code points; a lone surrogate is reported as such.
template <typename F>
bool ForEachCodePoint(const std::u16string& units, F&& f)
{
    // The callback gets the code point and whether it was well formed, and can end the walk by
    // returning false, which then becomes the result.
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the
        // end counts as lone. D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (!f(char32_t(0xFFFD), false)) return false;
            continue;
        }
        if (!f(c, true)) return false;
    }
    return true;
}

bool EncodeUtf8(const std::u16string& units, std::string& out)
{
    out.clear();
    return ForEachCodePoint(units, [&](char32_t cp, bool valid) {
        if (!valid) return false;
        AppendUtf8(cp, out);
        return true;
    });
}

// Inverse of the strict 8-bit decoding, with -1 for what has no byte. U+0080..U+009F have none, so
// a control character kept by lenient decoding does not go back to its byte.
int Cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] != 0 && kCp1252High[k] == cp) return 0x80 + k;
    return -1;
}

}  // namespace

bool DecodeText(const std::string& bytes, CharCode cc, std::u16string& out)
{
    // Every character code other than CC_UTF8 is treated as Windows-1252.
    return cc == CC_UTF8 ? DecodeUtf8(bytes, out, false) : Decode8Bit(bytes, out, false);
}

bool EncodeText(const std::u16string& units, CharCode cc, std::string& out)
{
    if (cc == CC_UTF8) return EncodeUtf8(units, out);
    out.clear();
    return ForEachCodePoint(units, [&](char32_t cp, bool valid) {
        int b = valid ? Cp1252Byte(cp) : -1;
        if (b < 0) return false;
        out.push_back(static_cast<char>(b));
        return true;
    });
}

std::u16string WideToUnits(const std::wstring& text)
{
    std::u16string out;
    for (wchar_t w : text) {
        char32_t cp = static_cast<char32_t>(w);
        // Splits a wide character above U+FFFF into a pair. Where wchar_t has 16 bits this branch
        // is not reached and the units pass through unchanged.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::wstring UnitsToWide(const std::u16string& units)
{
    std::wstring out;
    // The validity flag is ignored, so a lone surrogate arrives as U+FFFD. A pair becomes one
    // element, and the result can therefore be shorter than GetLength.
    ForEachCodePoint(units, [&](char32_t cp, bool) {
        out.push_back(static_cast<wchar_t>(cp));
        return true;
    });
    return out;
}

UniString::UniString(const char* text, CharCode cc) : UniString(std::string(text != nullptr ? text : ""), cc) {}

UniString::UniString(const std::string& text, CharCode cc)
{
    // Undecodable bytes lose only themselves, never the rest of the text.
    if (cc == CC_UTF8) DecodeUtf8(text, units, true);
    else Decode8Bit(text, units, true);
}

UniString::UniString(const char16_t* text) : units(text != nullptr ? text : u"") {}

UniString::UniString(const wchar_t* text) : units(WideToUnits(text != nullptr ? text : L"")) {}

UniString UniString::FromWide(const std::wstring& text) { return UniString(WideToUnits(text)); }

UniString UniString::Printf(const wchar_t* format, ...)
{
    // vswprintf reports a short buffer only as a negative number, without the size needed, so the
    // buffer grows fourfold from 256 until the text fits.
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list args;
        // The argument list is started afresh on each pass, since vswprintf uses it up.
        va_start(args, format);
        int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (n >= 0) return FromWide(std::wstring(buffer.data(), static_cast<size_t>(n)));
        // An encoding error is negative as well, so this limit also ends the loop for a text that
        // can never succeed. The last try has 4194304 elements; after it the result is empty.
        if (buffer.size() > (1u << 20)) return UniString();
        buffer.resize(buffer.size() * 4);
    }
}

std::string UniString::ToCStr(CharCode cc) const
{
    std::string out;
    if (EncodeText(units, cc, out)) return out;
    // The failed strict attempt has left a prefix in out; the second walk starts from the
    // beginning.
    out.clear();
    ForEachCodePoint(units, [&](char32_t cp, bool valid) {
        if (cc == CC_UTF8) {
            AppendUtf8(valid ? cp : 0xFFFD, out);
        } else {
            int b = valid ? Cp1252Byte(cp) : -1;
            out.push_back(b < 0 ? '?' : static_cast<char>(b));
        }
        return true;
    });
    return out;
}

std::wstring UniString::ToWString() const { return UnitsToWide(units); }

bool UniString::EndsWith(const UniString& part) const
{
    // The size test comes first because the subtraction is unsigned and would wrap for a longer
    // part. An empty part matches.
    return part.units.size() <= units.size() &&
           units.compare(units.size() - part.units.size(), part.units.size(), part.units) == 0;
}

USize UniString::FindFirst(const UniString& part) const
{
    size_t pos = units.find(part.units);
    return pos == std::u16string::npos ? MaxUIndex : pos;
}

UniString UniString::GetSubstring(USize from, USize length) const
{
    // substr throws when the start lies past the end; a length that is too large is merely cut.
    // From 2 with length 10, "wall" gives "ll".
    if (from >= units.size()) return UniString();
    return UniString(units.substr(from, length));
}

bool UniString::IsEqual(const UniString& other, bool ignoreCase) const
{
    if (!ignoreCase) return units == other.units;
    if (units.size() != other.units.size()) return false;
    // Compares unit by unit with towlower, which follows the current C locale. Foldings that
    // change the length, or letters held as surrogate pairs, are not matched.
    for (size_t i = 0; i < units.size(); ++i)
        if (std::towlower(units[i]) != std::towlower(other.units[i])) return false;
    return true;
}

}  // namespace GS
