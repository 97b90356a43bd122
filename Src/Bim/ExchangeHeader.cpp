#include "ExchangeHeader.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

#include <chrono>
#include <cstdio>

namespace Bim {

namespace {

// Indexed by the kPlatform constants 0 to 3, so the order must follow them.
const char* const kPlatformNames[] = {"unknown", "archicad", "revit", "allplan"};

}  // namespace

void ExchangeHeader::InitForExport()
{
    platform = kPlatformArchicad;
    lang = GS::UniString("en");
    version = GS::UniString(GetExchangeVersion());
    timestamp = GetTimeStampString();
}

void ExchangeHeader::ToJson(Json::Value& root) const
{
    JsonValueBuilder out = JsonValueBuilder::IntoObject(root);
    WriteKeys(out);
}

void ExchangeHeader::WriteKeys(JsonSink& root) const
{
    root.Key("plainIntelligentObject");
    root.BeginObject();
    root.StringMember("lang", lang.ToCStr(GS::CC_UTF8));
    root.StringMember("platform", GetPlatformName());
    root.StringMember("version", version.ToCStr(GS::CC_UTF8));
    root.EndObject();
    root.StringMember("timestamp", timestamp.ToCStr(GS::CC_UTF8));
}

AddonResult ExchangeHeader::FromJson(const Json::Value& root)
{
    if (!root.isObject()) return kJsonReadFormatError;
    JsonGetUniString(root, "timestamp", &timestamp, false);
    const Json::Value& header = root["plainIntelligentObject"];
    if (!header.isObject()) return kJsonReadFormatError;
    JsonGetUniString(header, "version", &version, false);
    JsonGetUniString(header, "lang", &lang, false);
    GS::UniString name;
    JsonGetUniString(header, "platform", &name, false);
    SetPlatformByName(name);
    return platform == kPlatformNone ? kJsonReadFormatError : kJsonReadOK;
}

const char* ExchangeHeader::GetPlatformName() const
{
    // The field is public and may hold a larger number, which would index past the table; such a
    // number gives "unknown".
    return platform <= kPlatformAllplan ? kPlatformNames[platform] : kPlatformNames[kPlatformNone];
}

void ExchangeHeader::SetPlatformByName(const GS::UniString& name)
{
    // The search starts after entry 0, so the text "unknown" also gives none.
    platform = kPlatformNone;
    for (UInt32 p = kPlatformArchicad; p <= kPlatformAllplan; ++p)
        if (name.IsEqual(GS::UniString(kPlatformNames[p]), true)) platform = p;
}

}  // namespace Bim

const char* GetExchangeVersion() { return "2.03"; }

GS::UniString GetTimeStampString()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return GS::UniString(FormatTimeStamp(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

std::string FormatTimeStamp(Int64 millisecondsSinceEpoch)
{
    // Floor division, so moments before 1970 keep a fraction between 0 and 999.
    Int64 seconds = millisecondsSinceEpoch / 1000;
    Int64 milliseconds = millisecondsSinceEpoch % 1000;
    // For -1 ms the division gives 0 s and -1 ms, corrected to -1 s and 999 ms:
    // 1969-12-31T23:59:59.999Z.
    if (milliseconds < 0) {
        milliseconds += 1000;
        seconds -= 1;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
    return text;
}
