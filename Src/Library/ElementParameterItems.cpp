/*
 * Turns an element's host parameter records into JSON items and counts how many text items a
 * filter selects. AppendParameterItems passes each simple record through ItemValue, which picks
 * the JSON type from the host type. CountFilterMatches works on a finished item list, so both must
 * agree on the "id" and "value" keys.
 */
#include "ElementParameterItems.hpp"

#include "UnitBuffer.hpp"

#include "GS/TypedHandles.hpp"
#include "GS/UniString.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {

// A CR LF pair becomes one space, not two: "a\r\nb" gives "a b".
std::string CleanText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') continue;
        out.push_back(c == '\t' || c == '\n' ? ' ' : c);
    }
    return out;
}

// The stored number truncated toward zero; a number beyond the 64-bit range is held at its end.
Json::Value TruncatedInteger(double v)
{
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return Json::Value(Json::Int64(0));
    // As a double this literal rounds up to 2^63, one past the largest Int64, so >= keeps that
    // value from the cast too.
    constexpr double kLimit = 9223372036854775807.0;
    if (v >= kLimit) return Json::Value(std::numeric_limits<Json::Int64>::max());
    if (v <= -kLimit) return Json::Value(std::numeric_limits<Json::Int64>::min());
    return Json::Value(static_cast<Json::Int64>(std::trunc(v)));
}

bool ItemValue(const API_AddParType& p, ParameterTexts texts, Json::Value& value)
{
    switch (p.typeID) {
        case APIParT_CString: {
            const std::string text = BufferUnitsToUtf8(p.value.uStr, API_UAddParStrLen);
            value = texts == ParameterTexts::Cleaned ? CleanText(text) : text;
            return true;
        }
        // These types are read from the real field as well: 2.9 gives 2 and -2.9 gives -2.
        case APIParT_Integer:
        case APIParT_LightSw:
        case APIParT_Intens:
        case APIParT_LineTyp:
        case APIParT_Mater:
        case APIParT_FillPat:
        case APIParT_PenCol: value = TruncatedInteger(p.value.real); return true;
        case APIParT_Length:
        case APIParT_Angle:
        case APIParT_RealNum:
        case APIParT_ColRGB: value = p.value.real; return true;
        case APIParT_Boolean: value = p.value.real > 0.1; return true;
        default: return false;
    }
}

std::string FilterText(const Json::Value& entry, const char* key)
{
    return entry.get(key, Json::Value("-")).asString();
}

}  // namespace

void AppendParameterItems(API_AddParType** params, ParameterTexts texts, Json::Value& items)
{
    const GSSize n = GS::HandleItemCount(params);
    for (GSSize i = 0; i < n; ++i) {
        const API_AddParType& p = (*params)[i];
        if (p.typeMod != API_ParSimple) continue;
        Json::Value value;
        if (!ItemValue(p, texts, value)) continue;
        Json::Value item(Json::objectValue);
        // strnlen stops at the field's end, so a name that fills it without a terminator is still
        // read within bounds.
        item["id"] = GS::UniString(std::string(p.name, strnlen(p.name, sizeof p.name)), GS::CC_Default)
                         .ToCStr(GS::CC_UTF8);
        item["value"] = std::move(value);
        items.append(std::move(item));
    }
}

UInt32 CountFilterMatches(const Json::Value& items, const Json::Value& parameterValueFilter)
{
    if (!parameterValueFilter.isArray()) return 0;
    UInt32 matches = 0;
    for (const Json::Value& item : items) {
        if (!item["value"].isString()) continue;
        const std::string id = item["id"].asString();
        const std::string value = item["value"].asString();
        for (const Json::Value& entry : parameterValueFilter) {
            if (!entry.isObject()) continue;
            if (FilterText(entry, "id") == id && FilterText(entry, "value") == value) {
                ++matches;
                // One hit is enough, so duplicate filter entries cannot count an item twice.
                break;
            }
        }
    }
    return matches;
}
