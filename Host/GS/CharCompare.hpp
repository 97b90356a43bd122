// Comparison of 8-bit texts of given lengths, as the host's character library offers it.
#pragma once
#include "CharCodes.hpp"
#include "Types.hpp"

enum CHCaseType : Int32 { CHCaseSensitive = 0, CHCaseInsensitive = 1 };

// Negative, 0 or positive as text1 sorts before, equal to or after text2.
// Case folding covers the ASCII letters.
TOLVANE_PLATFORM_API Int32 CHCompareTexts(const char* text1, Int32 length1, const char* text2, Int32 length2,
                                          Int32 caseType, GSCharCode charCode);
