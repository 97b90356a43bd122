// GS::UniString: the host's Unicode string (UTF-16 code units), with conversions
// to and from 8-bit texts by character code.
#pragma once
#include "CharCodes.hpp"
#include "Types.hpp"

#include <functional>
#include <string>

namespace GS {

// Holds raw UTF-16 units without checking them, so lone surrogates are possible. Lengths,
// positions and indexes count units, not characters.
class TOLVANE_PLATFORM_API UniString {
public:
    // The answer of FindFirst when nothing is found; test for it before using the position.
    static constexpr USize MaxUIndex = static_cast<USize>(-1);

    UniString() = default;
    // The constructors are deliberately usable as implicit conversions, so a literal can be passed
    // where a UniString is expected, as in EndsWith("/").
    UniString(const char* text, CharCode cc = CC_Default);
    UniString(const std::string& text, CharCode cc = CC_Default);
    UniString(const char16_t* text);
    UniString(std::u16string text) : units(std::move(text)) {}
    UniString(const wchar_t* text);

    static UniString FromWide(const std::wstring& text);
    // printf-style formatting with a wide format (%ls for wide texts, %s for 8-bit ones).
    static UniString Printf(const wchar_t* format, ...);

    // A character above U+FFFF counts as two.
    USize GetLength() const { return units.size(); }
    bool IsEmpty() const { return units.empty(); }
    void Clear() { units.clear(); }

    char16_t operator[](USize index) const { return units[index]; }
    // The pointer stays valid only until the string is changed or destroyed.
    const char16_t* ToUStr() const { return units.c_str(); }
    const std::u16string& Units() const { return units; }

    // 8-bit text; a character that the code cannot hold becomes '?'.
    std::string ToCStr(CharCode cc = CC_Default) const;
    std::wstring ToWString() const;

    UniString& Append(const UniString& other) { units += other.units; return *this; }
    UniString& operator+=(const UniString& other) { return Append(other); }
    UniString& operator+=(char16_t c) { units.push_back(c); return *this; }
    friend UniString operator+(UniString a, const UniString& b) { a += b; return a; }

    bool Contains(const UniString& part) const { return units.find(part.units) != std::u16string::npos; }
    // compare cuts the range to what is there, so a part longer than the text gives false without
    // a size test.
    bool BeginsWith(const UniString& part) const { return units.compare(0, part.units.size(), part.units) == 0; }
    bool EndsWith(const UniString& part) const;
    USize FindFirst(const UniString& part) const;
    UniString GetSubstring(USize from, USize length) const;
    // Cuts the text, or extends it with null units; a cut can split a surrogate pair.
    void SetLength(USize length) { units.resize(length); }
    bool IsEqual(const UniString& other, bool ignoreCase) const;

    bool operator==(const UniString& other) const { return units == other.units; }
    bool operator!=(const UniString& other) const { return units != other.units; }
    // Orders by unit value, not by language: U+1F600 starts with D83D and so sorts before U+E000.
    bool operator<(const UniString& other) const { return units < other.units; }

private:
    std::u16string units;
};

// Conversions that report failure instead of substituting.
TOLVANE_PLATFORM_API bool DecodeText(const std::string& bytes, CharCode cc, std::u16string& out);
// On false, out may hold the part converted before the failure.
TOLVANE_PLATFORM_API bool EncodeText(const std::u16string& units, CharCode cc, std::string& out);
TOLVANE_PLATFORM_API std::u16string WideToUnits(const std::wstring& text);
TOLVANE_PLATFORM_API std::wstring UnitsToWide(const std::u16string& units);

}  // namespace GS

template <>
struct std::hash<GS::UniString> {
    // Agrees with operator==, so it is case-sensitive; keys that match only under IsEqual with
    // ignoreCase hash differently.
    size_t operator()(const GS::UniString& s) const noexcept { return std::hash<std::u16string>()(s.Units()); }
};
