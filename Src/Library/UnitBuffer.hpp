// Texts into the host's fixed UTF-16 fields.
#pragma once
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
