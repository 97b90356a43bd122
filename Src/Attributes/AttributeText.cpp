/*
 * Fits names to the host's byte limit and converts texts for records, logs and JSON.
 */
#include "AttributeText.hpp"

#include "GS/TextHelpers.hpp"

GS::UniString CutToAttributeName(const GS::UniString& name)
{
    std::string bytes = name.ToCStr(GS::CC_UTF8);
    // The limit counts bytes, not characters, and leaves room for the terminating zero.
    if (bytes.size() < API_AttrNameLen) return name;
    GS::TruncateUtf8(bytes, API_AttrNameLen - 1);
    return GS::UniString(bytes, GS::CC_UTF8);
}

void SetAttributeName(API_Attr_Head& head, GS::UniString& name)
{
    GS::CopyUtf8(name.ToCStr(GS::CC_UTF8), head.name, API_AttrNameLen);
    // The record keeps only a pointer, so the name must outlive the host call.
    head.uniStringNamePtr = &name;
}

std::string LogText(const GS::UniString& text) { return text.ToCStr(GS::CC_Default); }

std::string JsonText(const GS::UniString& text) { return text.ToCStr(GS::CC_UTF8); }
