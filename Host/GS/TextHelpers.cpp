#include "TextHelpers.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace GS {

const char* JsonShortEscape(unsigned char c)
{
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return nullptr;
    }
}

namespace {

// What each byte becomes: 0 itself, 1 its short escape, 2 its \u form.
struct EscapeKinds {
    unsigned char kind[256] = {};
    EscapeKinds()
    {
        for (unsigned c = 0; c < 256; ++c)
            kind[c] = JsonShortEscape(static_cast<unsigned char>(c)) != nullptr ? 1 : c < 0x20 ? 2 : 0;
    }
};

const EscapeKinds& Kinds()
{
    static const EscapeKinds kinds;
    return kinds;
}

}  // namespace

USize JsonEscapedSize(const std::string& text)
{
    static constexpr USize kExtra[] = {0, 1, 5};
    const EscapeKinds& kinds = Kinds();
    USize size = text.size();
    for (char ch : text) size += kExtra[kinds.kind[static_cast<unsigned char>(ch)]];
    return size;
}

void AppendJsonEscaped(std::string& out, const std::string& text)
{
    // Runs of bytes that stand as they are go over whole: a project's document is
    // tens of megabytes.
    const EscapeKinds& kinds = Kinds();
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const unsigned char kind = kinds.kind[c];
        if (kind == 0) continue;
        out.append(run, static_cast<USize>(p - run));
        run = p + 1;
        if (kind == 1) {
            out += JsonShortEscape(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
    out.append(run, static_cast<USize>(end - run));
}

std::string EscapeJsonString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    AppendJsonEscaped(out, text);
    return out;
}

void TruncateUtf8(std::string& text, USize maxBytes)
{
    if (text.size() <= maxBytes) return;
    // This indexes the first byte to be dropped. Cutting the two bytes C3 A9 to 1 finds the
    // continuation byte A9, steps back to 0 and leaves an empty text.
    USize cut = maxBytes;
    // Step back over continuation bytes to the start of the character that straddles the cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
}

void CopyCString(const char* source, char* target, USize targetSize)
{
    if (targetSize == 0) return;
    USize n = source == nullptr ? 0 : std::strlen(source);
    // Keeps one byte for the terminator: "abcd" into 4 bytes gives "abc".
    if (n >= targetSize) n = targetSize - 1;
    if (n > 0) std::memcpy(target, source, n);
    target[n] = '\0';
}

void CopyUtf8(const std::string& source, char* target, USize targetSize)
{
    if (targetSize == 0) return;
    // Stops at an embedded zero byte; without one, find returns npos and the whole text is taken.
    std::string cut = source.substr(0, source.find('\0'));
    // Cutting to one less than the buffer here means CopyCString has nothing left to cut, so no
    // character is split.
    TruncateUtf8(cut, targetSize - 1);
    CopyCString(cut.c_str(), target, targetSize);
}

std::string VFormatText(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and leaves args for the
    // real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count means a formatting error, which gives an empty text just as empty output
    // does.
    if (n <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string FormatText(USize maxChars, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = VFormatText(format, args);
    va_end(args);
    if (maxChars > 0 && out.size() > maxChars) out.resize(maxChars);
    return out;
}

}  // namespace GS
