// Library-part sections as the host API gives them: the section header, the
// part's detail record, and the four-character section types.
#pragma once
#include "GS/Types.hpp"

// A section type: four characters, the first in the highest byte.
using GSType = UInt32;

constexpr GSType API_MakeSectionType(const char (&chars)[5])
{
    return (static_cast<GSType>(static_cast<unsigned char>(chars[0])) << 24) |
           (static_cast<GSType>(static_cast<unsigned char>(chars[1])) << 16) |
           (static_cast<GSType>(static_cast<unsigned char>(chars[2])) << 8) |
           static_cast<GSType>(static_cast<unsigned char>(chars[3]));
}

constexpr GSType API_SectParamDef = API_MakeSectionType("PARD");    // default parameter values
constexpr GSType API_Sect1DScript = API_MakeSectionType("1DSC");    // master script
constexpr GSType API_SectVLScript = API_MakeSectionType("VLSC");    // parameter script
constexpr GSType API_SectUIScript = API_MakeSectionType("UISC");    // user-interface script

struct API_LibPartSection {
    GSType sectType;
    Int16 subIdent;
    Int16 version;
    UInt32 flags;
};

// The settings a part keeps beside its parameters.
struct API_LibPartDetails {
    bool fixSize;
    bool autoHotspot;
    Int32 placementFlags;
};
