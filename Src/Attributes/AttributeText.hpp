// Names and texts between JSON (UTF-8), the host (Unicode) and the log lines
// (the host's default 8-bit code), and the records' small helpers.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/UniString.hpp"

#include <json/json.h>

#include <string>

// A name cut to the host's 255 bytes of UTF-8, on a whole character.
GS::UniString CutToAttributeName(const GS::UniString& name);
// Hands the (already cut) name to a record: as the text name and as its UTF-8 bytes.
void SetAttributeName(API_Attr_Head& head, GS::UniString& name);
// For log and report lines.
std::string LogText(const GS::UniString& text);
// For JSON values.
std::string JsonText(const GS::UniString& text);
inline Int32 IndexValue(API_AttributeIndex index) { return ACAPI_AttributeIndexValue(index); }
inline API_AttributeIndex MakeIndex(Int32 value) { return ACAPI_MakeAttributeIndex(value); }

// The definitions a host read or create hands back, released on every path. A host
// call can throw, but a destructor must not: that would end the host.
class AttributeDefGuard {
public:
    AttributeDefGuard() : defs{} {}
    ~AttributeDefGuard()
    {
        try {
            ACAPI_DisposeAttrDefsHdls(&defs);
        } catch (...) {
        }
    }
    AttributeDefGuard(const AttributeDefGuard&) = delete;
    AttributeDefGuard& operator=(const AttributeDefGuard&) = delete;
    API_AttributeDef defs;
};

class AttributeDefExtGuard {
public:
    AttributeDefExtGuard() : defs{} {}
    ~AttributeDefExtGuard()
    {
        try {
            ACAPI_DisposeAttrDefsHdlsExt(&defs);
        } catch (...) {
        }
    }
    AttributeDefExtGuard(const AttributeDefExtGuard&) = delete;
    AttributeDefExtGuard& operator=(const AttributeDefExtGuard&) = delete;
    API_AttributeDefExt defs;
};

// A verbose line with the key in place of %s; the key is never taken as a format.
void ReportVerboseKeyed(const char* line, const char* key);
