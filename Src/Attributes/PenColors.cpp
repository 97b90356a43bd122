// Pens and colours: the host pens' colours, colour objects, and the nearest pen.
#include "AttributeResults.hpp"
#include "AttributeSections.hpp"
#include "AttributeText.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstdlib>
#include <string>

namespace {

// The highest pen number an Int16 can carry; ReadPenColors caps its count here before casting.
constexpr UInt32 kLastPenIndex = 32767;  // pen indices are 16-bit

// Truncates instead of rounding: 1.0 gives 255, 0.5 gives 127 (from 127.5).
Int16 Component(double fraction) { return static_cast<Int16>(fraction * 255.0); }

// Starts from an empty record so that nothing of an earlier pen survives, and hands the host's
// code back unjudged: ReadPenColors passes over deleted pens, while GetPenColorJSON treats every
// error as a failure.
GSErrCode ReadPen(Int16 pen, API_Attribute& attribute)
{
    attribute = API_Attribute{};
    attribute.header.typeID = API_PenID;
    attribute.header.index = MakeIndex(pen);
    return ACAPI_Attribute_Get(&attribute);
}

void WriteColor(Json::Value& color, Int32 red, Int32 green, Int32 blue, const char* type)
{
    color["red"] = red;
    color["green"] = green;
    color["blue"] = blue;
    color["type"] = type;
}

}  // namespace

AddonResult AttributeHandler::ReadPenColors()
{
    UInt32 count = 0;
    if (ACAPI_Attribute_GetNum(API_PenID, &count) != NoError) count = 0;
    if (count > kLastPenIndex) count = kLastPenIndex;
    for (UInt32 i = 1; i <= count; ++i) {
        const Int16 pen = static_cast<Int16>(i);
        API_Attribute attribute{};
        const GSErrCode err = ReadPen(pen, attribute);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return Refuse("Error: Pen Color Attribute is not accessable.", Status::Attribute);
        const API_RGBColor& rgb = attribute.pen.rgb;
        penColors.Add(pen, ColorAttrib{Component(rgb.f_red), Component(rgb.f_green), Component(rgb.f_blue)});
    }
    return Status::OK;
}

AddonResult GetPenColorJSON(AttributeHandler&, Int16 pen, Json::Value& color)
{
    if (pen == 0) {
        WriteColor(color, 255, 255, 255, "TRANSPARENT");
        return Status::OK;
    }
    if (pen == -1) {
        WriteColor(color, 255, 255, 255, "WINDOWBACKGROUND");
        return Status::OK;
    }
    API_Attribute attribute{};
    const GSErrCode err = ReadPen(pen, attribute);
    if (err != NoError) {
        Log("Error: ACAPI_Attribute_Get: 'GetPenColorJSON' #%d #%s", pen, GetErrorName(err));
        return Status::Attribute;
    }
    const API_RGBColor& rgb = attribute.pen.rgb;
    WriteColor(color, Component(rgb.f_red), Component(rgb.f_green), Component(rgb.f_blue), "NORMAL");
    return Status::OK;
}

AddonResult ReadPenFromColorJSON(AttributeHandler& handler, const Json::Value& object, const char* key, Int16* pen)
{
    const Json::Value color = object.isObject() ? object.get(key, "-") : Json::Value("-");
    if (!color.isObject()) {
        const std::string line =
            std::string("Error: ") + key + " parameter in json is malformed, it should be an object with RGB codes.";
        return Refuse(line.c_str());
    }
    const Json::Value& typeValue = color["type"];
    const std::string type = typeValue.isString() ? typeValue.asString() : std::string("NORMAL");
    if (type == "TRANSPARENT") {
        *pen = 0;
        return Status::OK;
    }
    if (type == "WINDOWBACKGROUND") {
        *pen = -1;
        return Status::OK;
    }
    Int16 red = 0, green = 0, blue = 0;
    if (AddonResult err = JsonGetShort(color, "red", &red, true)) return err;
    if (AddonResult err = JsonGetShort(color, "green", &green, true)) return err;
    if (AddonResult err = JsonGetShort(color, "blue", &blue, true)) return err;
    return FindNearestPen(handler.penColors, red, green, blue, pen);
}

AddonResult FindNearestPen(const GS::HashTable<Int16, AttributeHandler::ColorAttrib>& penColors, Int16 red, Int16 green,
                           Int16 blue, Int16* pen)
{
    Int16 result = 0;
    UInt16 best = 9999;
    for (const auto& entry : penColors) {
        const AttributeHandler::ColorAttrib& c = entry.value;
        const UInt16 distance =
            static_cast<UInt16>(std::abs(c.red - red) + std::abs(c.green - green) + std::abs(c.blue - blue));
        if (distance < 8) {
            result = entry.key;
            break;
        }
        if (distance < best) {
            best = distance;
            result = entry.key;
        }
    }
    *pen = result;
    return Status::OK;
}
