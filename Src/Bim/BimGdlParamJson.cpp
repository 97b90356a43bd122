// A parameter's JSON item: {"id": name, "value": scalar or array of rows}.
#include "BimGdlParam.hpp"

#include "Bim/GdlNumbers.hpp"
#include "Pellam/JsonReaders.hpp"
#include "Pellam/Log.hpp"

#include <limits>

namespace Bim {

namespace {

constexpr Int32 kNoValue = 14;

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

Int32 CellError(Cell cell, const GS::UniString& name)
{
    if (cell == Cell::OutOfRange)
        Log("Error: Parameter '%s' holds an integer beyond 32 bits", name.ToCStr(GS::CC_Default).c_str());
    return kJsonReadFormatError;
}

}  // namespace

Int32 BimGdlParam::FromJson(const Json::Value& item)
{
    if (!item.isObject()) return kJsonReadFormatError;
    if (Int32 err = JsonGetUniString(item, "id", &name, true)) return err;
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
    for (const Json::Value& element : value) {
        double number = 0.0;
        GS::UniString text;
        if (!element.isArray()) {
            const Cell cell = ReadCell(element, number, text, valueKind);
            if (cell == Cell::Number) numberArray.Push(GS::Array<double>{number});
            else if (cell == Cell::Text) stringArray.Push(GS::Array<GS::UniString>{text});
            else return CellError(cell, name);
            continue;
        }
        GS::Array<double> numbers;
        GS::Array<GS::UniString> texts;
        for (const Json::Value& inner : element) {
            const Cell cell = ReadCell(inner, number, text, valueKind);
            if (cell == Cell::Number) numbers.Push(number);
            else if (cell == Cell::Text) texts.Push(text);
            else return CellError(cell, name);
        }
        numberArray.Push(numbers);
        stringArray.Push(texts);
    }
    return kJsonReadOK;
}

namespace {

// One number as the JSON form of its kind; null for kinds without a number.
// Host lengths and angles become millimetres and degrees.
Json::Value NumberToJson(double number, UInt32 kind, UInt32 typeId, bool fromHost)
{
    switch (kind) {
        case kGdlKindBool: return Json::Value(RoundToLong(number) != 0);
        case kGdlKindInteger: return Json::Value(static_cast<Json::Int64>(RoundToLong(number)));
        case kGdlKindReal:
            if (fromHost && typeId == kGdlTypeLength) return Json::Value(number * kMetresToMillimetres);
            if (fromHost && typeId == kGdlTypeAngle) return Json::Value(number * kRadiansToDegrees);
            return Json::Value(number);
        default: return Json::Value();
    }
}

}  // namespace

void BimGdlParam::ToJson(Json::Value& out) const
{
    out = Json::Value(Json::objectValue);
    out["id"] = name.ToCStr(GS::CC_UTF8);
    const bool fromHost = origin == GdlValueOrigin::Host;
    if (dimension == 0) {
        if (valueKind == kGdlKindString) out["value"] = stringValue.ToCStr(GS::CC_UTF8);
        else if (valueKind == kGdlKindBool || valueKind == kGdlKindInteger || valueKind == kGdlKindReal)
            out["value"] = NumberToJson(numberValue, valueKind, typeId, fromHost);
        return;
    }
    if (dimension != 1) return;
    Json::Value rows(Json::arrayValue);
    if (valueKind == kGdlKindString) {
        for (const auto& row : stringArray) {
            Json::Value cells(Json::arrayValue);
            for (const GS::UniString& text : row) cells.append(text.ToCStr(GS::CC_UTF8));
            rows.append(cells);
        }
    } else {
        for (const auto& row : numberArray) {
            Json::Value cells(Json::arrayValue);
            for (double number : row) cells.append(NumberToJson(number, valueKind, typeId, fromHost));
            rows.append(cells);
        }
    }
    out["value"] = rows;
}

}  // namespace Bim
