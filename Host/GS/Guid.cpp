/*
 * Converts GUIDs between text and sixteen bytes and generates random ones. Parsing and printing go
 * through the same digit-to-byte table, so a parsed text prints back with the same digits, in
 * upper case and without braces.
 */
#include "Guid.hpp"

#include <cctype>
#include <cstdio>
#include <random>

namespace GS {

// The extern declaration in the header gives this const object external linkage.
const Guid NULLGuid;

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text digit order -> byte position in the binary layout.
const int kTextToByte[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

// The parse result is dropped here, so malformed text shows only as a null GUID.
Guid::Guid(const char* text) { ConvertFromString(text); }

Guid::Guid(const UniString& text) { ConvertFromString(text.ToCStr(CC_UTF8).c_str()); }

bool Guid::ConvertFromString(const char* text)
{
    // Cleared first so that every failing return leaves a null GUID; digits gather in a separate
    // array and are copied over only once all have parsed.
    bytes.fill(0);
    if (text == nullptr) return false;
    std::string s(text);
    // 38 characters are the 36 of the plain form plus two braces.
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    if (s.size() != 36) return false;
    std::array<UInt8, 16> parsed{};
    int digit = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != '-') return false;
            continue;
        }
        int v = HexValue(s[i]);
        if (v < 0) return false;
        int textByte = digit / 2;
        UInt8& b = parsed[kTextToByte[textByte]];
        // The first digit of a pair is the high half. A text starting "1A" sets byte 3 to 0x10,
        // then to 0x1A.
        b = static_cast<UInt8>(digit % 2 == 0 ? (v << 4) : (b | v));
        ++digit;
    }
    bytes = parsed;
    return true;
}

std::string Guid::ToString() const
{
    // By hand: a formatted print per byte made this the cost of every element read.
    static const char kHex[] = "0123456789ABCDEF";
    char out[36];
    int pos = 0;
    for (int textByte = 0; textByte < 16; ++textByte) {
        if (textByte == 4 || textByte == 6 || textByte == 8 || textByte == 10) out[pos++] = '-';
        const unsigned char b = bytes[kTextToByte[textByte]];
        out[pos++] = kHex[b >> 4];
        out[pos++] = kHex[b & 0x0F];
    }
    return std::string(out, 36);
}

UniString Guid::ToUniString() const { return UniString(ToString(), CC_UTF8); }

bool Guid::IsNull() const
{
    for (auto b : bytes)
        if (b != 0) return false;
    return true;
}

Guid Guid::Generate()
{
    static std::mt19937_64 engine{std::random_device{}()};
    Guid g;
    do {
        for (auto& b : g.bytes) b = static_cast<UInt8>(engine());
        // Byte 7 is text byte 6, so the 4 prints as the first digit of the third group.
        g.bytes[7] = static_cast<UInt8>((g.bytes[7] & 0x0F) | 0x40);  // version 4
        g.bytes[8] = static_cast<UInt8>((g.bytes[8] & 0x3F) | 0x80);  // variant
    } while (g.IsNull());
    return g;
}

}  // namespace GS
