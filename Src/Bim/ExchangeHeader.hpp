// The exchange document's header "plainIntelligentObject" and its "timestamp".
#pragma once
#include "GS/UniString.hpp"
#include "Pellam/Base/JsonSink.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

#include <ctime>
#include <string>

namespace Bim {

constexpr UInt32 kPlatformNone = 0;
constexpr UInt32 kPlatformArchicad = 1;
constexpr UInt32 kPlatformRevit = 2;
constexpr UInt32 kPlatformAllplan = 3;

class ExchangeHeader {
public:
    // The header of a document this add-on writes now.
    void InitForExport();
    // "timestamp" and "plainIntelligentObject" into the document's root.
    void ToJson(Json::Value& root) const;
    // The same two members, for a root being written: they follow each other in
    // member order ("plainIntelligentObject", then "timestamp").
    void WriteKeys(JsonSink& root) const;
    // Status::OK, or Status::JsonFormat for a root without a header object or with a
    // platform outside the three.
    AddonResult FromJson(const Json::Value& root);

    const char* GetPlatformName() const;
    // The platform whose name equals the text without regard to letter case, else none.
    void SetPlatformByName(const GS::UniString& name);

    UInt32 platform = kPlatformNone;
    GS::UniString lang;
    GS::UniString version;
    GS::UniString timestamp;
};

}  // namespace Bim

// The exchange format version this add-on writes.
const char* GetExchangeVersion();
// The current time in universal time, "YYYY-MM-DDThh:mm:ss.mmmZ".
GS::UniString GetTimeStampString();
// That form for a moment given in milliseconds since 1970-01-01 00:00:00 UTC.
std::string FormatTimeStamp(Int64 millisecondsSinceEpoch);
