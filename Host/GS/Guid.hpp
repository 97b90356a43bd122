// GS::Guid: a 128-bit identifier. Its text form is upper-case hexadecimal in
// 8-4-4-4-12 groups without braces; parsing also takes braces and lower case.
#pragma once
#include "Types.hpp"
#include "UniString.hpp"

#include <array>
#include <functional>
#include <string>

namespace GS {

class TOLVANE_PLATFORM_API Guid {
public:
    Guid() { bytes.fill(0); }
    explicit Guid(const char* text);
    explicit Guid(const UniString& text);

    static Guid Generate();

    // Parses the text form; false and a null GUID when it does not parse.
    bool ConvertFromString(const char* text);
    UniString ToUniString() const;
    std::string ToString() const;

    bool IsNull() const;
    void Clear() { bytes.fill(0); }

    // Layout as the usual binary form: first group little-endian, then 16-bit groups
    // little-endian, then the last eight bytes as they stand.
    const std::array<UInt8, 16>& GetBytes() const { return bytes; }
    void SetBytes(const std::array<UInt8, 16>& b) { bytes = b; }

    bool operator==(const Guid& o) const { return bytes == o.bytes; }
    bool operator!=(const Guid& o) const { return bytes != o.bytes; }
    bool operator<(const Guid& o) const { return bytes < o.bytes; }

private:
    std::array<UInt8, 16> bytes;
};

TOLVANE_PLATFORM_API extern const Guid NULLGuid;

}  // namespace GS

template <>
struct std::hash<GS::Guid> {
    size_t operator()(const GS::Guid& g) const noexcept
    {
        size_t h = 1469598103934665603ull;
        for (auto b : g.GetBytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
