// Small 8-bit text helpers the host library offers.
#pragma once
#include "Types.hpp"

#include <cstdarg>
#include <string>

namespace GS {

// Cuts a UTF-8 text to at most maxBytes bytes, never inside a character.
TOLVANE_PLATFORM_API void TruncateUtf8(std::string& text, USize maxBytes);

// Copies a zero-terminated text into a fixed buffer (cut to fit, always terminated).
TOLVANE_PLATFORM_API void CopyCString(const char* source, char* target, USize targetSize);

// Copies a UTF-8 text into a fixed buffer, cut at the last whole character that fits.
TOLVANE_PLATFORM_API void CopyUtf8(const std::string& source, char* target, USize targetSize);

// JSON string escaping (RFC 8259) for texts built by hand rather than by a JSON writer:
// double quote and backslash behind a backslash, control characters below 0x20 as
// escapes, every other byte (UTF-8 included) as it stands. No enclosing quotes.
TOLVANE_PLATFORM_API void AppendJsonEscaped(std::string& out, const std::string& text);
// The size of text once escaped so, to reserve a buffer before appending.
TOLVANE_PLATFORM_API USize JsonEscapedSize(const std::string& text);
// The two-character escape of a double quote, a backslash or one of the five
// control characters JSON names (\b \f \n \r \t); nullptr for any other byte.
TOLVANE_PLATFORM_API const char* JsonShortEscape(unsigned char c);
TOLVANE_PLATFORM_API std::string EscapeJsonString(const std::string& text);

// vprintf into a std::string, whole.
TOLVANE_PLATFORM_API std::string VFormatText(const char* format, va_list args);

// printf into a std::string, cut to maxChars characters (0: no cut).
TOLVANE_PLATFORM_API std::string FormatText(USize maxChars, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace GS
