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

// vprintf into a std::string, whole.
TOLVANE_PLATFORM_API std::string VFormatText(const char* format, va_list args);

// printf into a std::string, cut to maxChars characters (0: no cut).
TOLVANE_PLATFORM_API std::string FormatText(USize maxChars, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace GS
