// Character codes of 8-bit host texts.
#pragma once

namespace GS {

enum class CharCode : int {
    Default = 0,        // the host's default 8-bit code (Windows-1252 on this host)
    WestEuropean = 1,   // Windows-1252
    UTF8 = 99
};

constexpr CharCode CC_Default = CharCode::Default;
constexpr CharCode CC_WestEuropean = CharCode::WestEuropean;
constexpr CharCode CC_UTF8 = CharCode::UTF8;

}  // namespace GS

using GSCharCode = GS::CharCode;
