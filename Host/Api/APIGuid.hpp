// API_Guid: the host records' plain 16-byte GUID, convertible to GS::Guid.
#pragma once
#include "GS/Guid.hpp"

#include <cstring>

struct API_Guid {
    UInt8 bytes[16];
};

// Copies the 16 bytes in the order GetBytes gives them and swaps no fields, so APIGuid2GSGuid
// hands the same bytes back through SetBytes.
inline API_Guid GSGuid2APIGuid(const GS::Guid& g)
{
    API_Guid out;
    std::memcpy(out.bytes, g.GetBytes().data(), 16);
    return out;
}

inline GS::Guid APIGuid2GSGuid(const API_Guid& g)
{
    std::array<UInt8, 16> b;
    std::memcpy(b.data(), g.bytes, 16);
    GS::Guid out;
    out.SetBytes(b);
    return out;
}

// memcmp is exact here because the byte array has no padding.
inline bool operator==(const API_Guid& a, const API_Guid& b) { return std::memcmp(a.bytes, b.bytes, 16) == 0; }
inline bool operator!=(const API_Guid& a, const API_Guid& b) { return !(a == b); }

constexpr API_Guid APINULLGuid = {{0}};
