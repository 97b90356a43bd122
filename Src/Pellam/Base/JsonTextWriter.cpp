#include "JsonTextWriter.hpp"

#include "GS/TextHelpers.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

const char kHexDigits[] = "0123456789abcdef";

void AppendEscapedUnit(std::string& out, unsigned unit)
{
    const char escaped[6] = {'\\', 'u', kHexDigits[(unit >> 12) & 0xF], kHexDigits[(unit >> 8) & 0xF],
                             kHexDigits[(unit >> 4) & 0xF], kHexDigits[unit & 0xF]};
    out.append(escaped, sizeof escaped);
}

constexpr unsigned kReplacement = 0xFFFD;

// The code point the bytes at s start, read as the library reads them: the lead
// byte decides the length, a sequence cut short, overlong or a surrogate is the
// replacement character; s is left on the sequence's last byte.
unsigned NextCodePoint(const unsigned char*& s, const unsigned char* end)
{
    const unsigned lead = *s;
    if (lead < 0x80) return lead;
    if (lead < 0xE0) {
        if (end - s < 2) return kReplacement;
        const unsigned cp = ((lead & 0x1F) << 6) | (s[1] & 0x3F);
        s += 1;
        return cp < 0x80 ? kReplacement : cp;
    }
    if (lead < 0xF0) {
        if (end - s < 3) return kReplacement;
        const unsigned cp = ((lead & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        s += 2;
        if (cp >= 0xD800 && cp <= 0xDFFF) return kReplacement;
        return cp < 0x800 ? kReplacement : cp;
    }
    if (lead < 0xF8) {
        if (end - s < 4) return kReplacement;
        const unsigned cp = ((lead & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
        s += 3;
        return cp < 0x10000 ? kReplacement : cp;
    }
    return kReplacement;
}

bool NeedsEscaping(unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c >= 0x80; }

}  // namespace

void AppendJsonQuoted(std::string& out, const char* text, size_t length)
{
    out += '"';
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = s + length;
    while (s < end) {
        // Runs that need nothing go in whole.
        const unsigned char* run = s;
        while (run < end && !NeedsEscaping(*run)) ++run;
        out.append(reinterpret_cast<const char*>(s), static_cast<size_t>(run - s));
        if (run == end) break;
        s = run;
        if (const char* escape = GS::JsonShortEscape(*s)) {
            out += escape;
        } else {
            const unsigned cp = NextCodePoint(s, end);
            if (cp < 0x10000) {
                AppendEscapedUnit(out, cp);
            } else {
                const unsigned rest = cp - 0x10000;
                AppendEscapedUnit(out, 0xD800 + ((rest >> 10) & 0x3FF));
                AppendEscapedUnit(out, 0xDC00 + (rest & 0x3FF));
            }
        }
        ++s;
    }
    out += '"';
}

void AppendJsonReal(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "null" : value < 0 ? "-1e+9999" : "1e+9999";
        return;
    }
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    const size_t n = static_cast<size_t>(result.ptr - buffer);
    out.append(buffer, n);
    // A real keeps reading as a real.
    if (std::memchr(buffer, '.', n) == nullptr && std::memchr(buffer, 'e', n) == nullptr) out += ".0";
}

void JsonTextWriter::OnBeginObject(bool needsComma)
{
    if (needsComma) out += ',';
    out += '{';
}

void JsonTextWriter::OnEndObject() { out += '}'; }

void JsonTextWriter::OnBeginArray(bool needsComma)
{
    if (needsComma) out += ',';
    out += '[';
}

void JsonTextWriter::OnEndArray() { out += ']'; }

void JsonTextWriter::OnKey(const char* name, size_t length, bool needsComma)
{
    if (needsComma) out += ',';
    AppendJsonQuoted(out, name, length);
    out += ':';
}

void JsonTextWriter::OnScalar(const Json::Value& value, bool needsComma)
{
    if (needsComma) out += ',';
    char buffer[24];
    switch (value.type()) {
        case Json::booleanValue: out += value.asBool() ? "true" : "false"; return;
        case Json::intValue: {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.asLargestInt());
            out.append(buffer, static_cast<size_t>(result.ptr - buffer));
            return;
        }
        case Json::uintValue: {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.asLargestUInt());
            out.append(buffer, static_cast<size_t>(result.ptr - buffer));
            return;
        }
        default: out += "null"; return;
    }
}

void JsonTextWriter::OnDouble(double value, bool needsComma)
{
    if (needsComma) out += ',';
    AppendJsonReal(out, value);
}

void JsonTextWriter::OnText(const char* text, size_t length, bool needsComma)
{
    if (needsComma) out += ',';
    AppendJsonQuoted(out, text, length);
}
