// JSON string escaping for replies that are built as text rather than through the writer.
#pragma once
#include <string>

// RFC 8259: double quote and backslash behind a backslash, control characters
// below 0x20 as escapes; every other byte (UTF-8 included) as it stands.
std::string EscapeJsonString(const std::string& text);
