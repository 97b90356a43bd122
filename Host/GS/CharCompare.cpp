/*
 * Compares two 8-bit texts by turning both into UTF-16 units first, so the order follows unit
 * values and not a language's alphabet. A null pointer or a length of zero or less counts as empty
 * text.
 */
#include "CharCompare.hpp"

#include "UniString.hpp"

#include <string>

Int32 CHCompareTexts(const char* text1, Int32 length1, const char* text2, Int32 length2, Int32 caseType,
                     GSCharCode charCode)
{
    const std::string a(text1 != nullptr && length1 > 0 ? std::string(text1, static_cast<size_t>(length1)) : "");
    const std::string b(text2 != nullptr && length2 > 0 ? std::string(text2, static_cast<size_t>(length2)) : "");
    std::u16string ua = GS::UniString(a, charCode).Units();
    std::u16string ub = GS::UniString(b, charCode).Units();
    if (caseType == CHCaseInsensitive) {
        auto fold = [](std::u16string& s) {
            for (auto& c : s)
                if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        };
        fold(ua);
        fold(ub);
    }
    const int r = ua.compare(ub);
    // Reduces the result of compare, whose size is unspecified, to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
