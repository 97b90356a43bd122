// Texts into and out of the host's fixed UTF-16 fields.
#pragma once
#include "GS/UniString.hpp"

#include <cstddef>
#include <string>

// Copies at most capacity - 1 units and a terminator, never splitting a surrogate pair.
inline void CopyUnitsToBuffer(const std::u16string& units, char16_t* target, size_t capacity)
{
    if (capacity == 0) return;
    size_t n = units.size() < capacity - 1 ? units.size() : capacity - 1;
    if (n > 0 && n < units.size() && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
    units.copy(target, n);
    target[n] = u'\0';
}

// The units before the terminator (all capacity units when there is none), as UTF-8.
inline std::string BufferUnitsToUtf8(const char16_t* field, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && field[n] != u'\0') ++n;
    return GS::UniString(std::u16string(field, n)).ToCStr(GS::CC_UTF8);
}
