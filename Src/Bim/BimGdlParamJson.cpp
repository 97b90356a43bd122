// A parameter's JSON item: {"id": name, "value": scalar or array of rows}.
#include "BimGdlParam.hpp"

#include "Bim/GdlNumbers.hpp"
#include "Pellam/Base/Units.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"
#include "Pellam/Base/Log.hpp"

#include <limits>

namespace Bim {

namespace {

constexpr AddonResult kNoValue = Status::MissingJsonValue;

// By the JSON type: the library's isInt() is true for integral reals as well.
bool IsInteger(const Json::Value& v) { return v.type() == Json::intValue || v.type() == Json::uintValue; }

// An integer value as the host's 32-bit integer; false when it does not fit.
bool ReadInt32(const Json::Value& v, double& out)
{
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    return false;
}

// A scalar item value: number (with its kind) or text. False for any other JSON type.
enum class Cell { Number, Text, Invalid, OutOfRange };

Cell ReadCell(const Json::Value& v, double& number, GS::UniString& text, UInt32& kind)
{
    if (v.isBool()) {
        number = v.asBool() ? 1.0 : 0.0;
        kind = kGdlKindBool;
        return Cell::Number;
    }
    if (IsInteger(v)) {
        if (!ReadInt32(v, number)) return Cell::OutOfRange;
        kind = kGdlKindInteger;
        return Cell::Number;
    }
    if (v.type() == Json::realValue) {
        number = v.asDouble();
        kind = kGdlKindReal;
        return Cell::Number;
    }
    if (v.isString()) {
        text = GS::UniString(v.asString(), GS::CC_UTF8);
        kind = kGdlKindString;
        return Cell::Text;
    }
    return Cell::Invalid;
}

AddonResult CellError(Cell cell, const GS::UniString& name)
{
    if (cell == Cell::OutOfRange)
        Log("Error: Parameter '%s' holds an integer beyond 32 bits", name.ToCStr(GS::CC_Default).c_str());
    return kJsonReadFormatError;
}

}  // namespace

AddonResult BimGdlParam::FromJson(const Json::Value& item)
{
    if (!item.isObject()) return kJsonReadFormatError;
    if (AddonResult err = JsonGetUniString(item, "id", &name, true)) return err;
    origin = GdlValueOrigin::Incoming;
    const Json::Value& value = item["value"];
    if (value.isNull()) return kNoValue;

    if (!value.isArray()) {
        double number = 0.0;
        GS::UniString text;
        UInt32 kind = valueKind;
        const Cell cell = ReadCell(value, number, text, kind);
        if (cell == Cell::Number) numberValue = number;
        else if (cell == Cell::Text) stringValue = text;
        else return CellError(cell, name);
        dimension = 0;
        valueKind = kind;
        return kJsonReadOK;
    }

    dimension = 1;
    // The kind is the last cell's, except that numbers are real once one of them
    // is: a peer writes a real without its fraction as an integer.
    bool anyReal = false;
    const auto noteKind = [&anyReal](UInt32 kind) { anyReal = anyReal || kind == kGdlKindReal; };
    for (const Json::Value& element : value) {
        double number = 0.0;
        GS::UniString text;
        if (!element.isArray()) {
            const Cell cell = ReadCell(element, number, text, valueKind);
            noteKind(valueKind);
            if (cell == Cell::Number) numberArray.Push(GS::Array<double>{number});
            else if (cell == Cell::Text) stringArray.Push(GS::Array<GS::UniString>{text});
            else return CellError(cell, name);
            continue;
        }
        GS::Array<double> numbers;
        GS::Array<GS::UniString> texts;
        for (const Json::Value& inner : element) {
            const Cell cell = ReadCell(inner, number, text, valueKind);
            noteKind(valueKind);
            if (cell == Cell::Number) numbers.Push(number);
            else if (cell == Cell::Text) texts.Push(text);
            else return CellError(cell, name);
        }
        numberArray.Push(numbers);
        stringArray.Push(texts);
    }
    if (anyReal && (valueKind == kGdlKindBool || valueKind == kGdlKindInteger)) valueKind = kGdlKindReal;
    return kJsonReadOK;
}

namespace {

// One number as the JSON form of its kind; null for kinds without a number.
// Host lengths and angles become millimetres and degrees.
void WriteNumber(double number, UInt32 kind, UInt32 typeId, bool fromHost, JsonSink& out)
{
    switch (kind) {
        case kGdlKindBool: out.Bool(RoundToLong(number) != 0); return;
        case kGdlKindInteger: out.Int(static_cast<Json::Int64>(RoundToLong(number))); return;
        case kGdlKindReal:
            if (fromHost && typeId == kGdlTypeLength) out.Real(number * Units::kMillimetresPerMetre);
            else if (fromHost && typeId == kGdlTypeAngle) out.Real(number * Units::kDegreesPerRadian);
            else out.Real(number);
            return;
        default: out.Null(); return;
    }
}

}  // namespace

void BimGdlParam::ToJson(Json::Value& out) const
{
    JsonValueBuilder builder(out);
    WriteJson(builder);
}

void BimGdlParam::WriteJson(JsonSink& out) const
{
    out.BeginObject();
    out.StringMember("id", name.ToCStr(GS::CC_UTF8));
    const bool fromHost = origin == GdlValueOrigin::Host;
    if (dimension == 0) {
        if (valueKind == kGdlKindString) {
            out.StringMember("value", stringValue.ToCStr(GS::CC_UTF8));
        } else if (valueKind == kGdlKindBool || valueKind == kGdlKindInteger || valueKind == kGdlKindReal) {
            out.Key("value");
            WriteNumber(numberValue, valueKind, typeId, fromHost, out);
        }
    } else if (dimension == 1) {
        out.Key("value");
        out.BeginArray();
        if (valueKind == kGdlKindString) {
            for (const auto& row : stringArray) {
                out.BeginArray();
                for (const GS::UniString& text : row) out.String(text.ToCStr(GS::CC_UTF8));
                out.EndArray();
            }
        } else {
            for (const auto& row : numberArray) {
                out.BeginArray();
                for (double number : row) WriteNumber(number, valueKind, typeId, fromHost, out);
                out.EndArray();
            }
        }
        out.EndArray();
    }
    out.EndObject();
}

}  // namespace Bim
