/*
 * Fills a parameter from a host record and tells its array shape and type. Texts and numbers live
 * in separate fields: Assign chooses between them by type id, the two dimension getters by value
 * kind, so the type table must keep the string type and the string kind paired. SetTypeByName
 * searches the same table by name, but takes the kind from its caller.
 */
#include "BimGdlParam.hpp"

#include "GS/TypedHandles.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace Bim {

namespace {

struct TypeRow {
    UInt32 id;
    const char* name;
    UInt32 kindFromHost;
};

// Host parameter types in table order; separators and titles carry no value.
const TypeRow kTypes[] = {
    {kGdlTypeInteger, "integer", kGdlKindInteger},
    {kGdlTypeLength, "length", kGdlKindReal},
    {kGdlTypeAngle, "angle", kGdlKindReal},
    {kGdlTypeReal, "real", kGdlKindReal},
    {kGdlTypeLightSwitch, "lightSwitch", kGdlKindInteger},
    {kGdlTypeColor, "color", kGdlKindInteger},
    {kGdlTypeIntensity, "intensity", kGdlKindInteger},
    {kGdlTypeLine, "line", kGdlKindInteger},
    {kGdlTypeMaterial, "material", kGdlKindInteger},
    {kGdlTypeFill, "fill", kGdlKindInteger},
    {kGdlTypePen, "pen", kGdlKindInteger},
    {kGdlTypeString, "string", kGdlKindString},
    {kGdlTypeBool, "bool", kGdlKindBool},
    {kGdlTypeSeparator, nullptr, kGdlKindNone},
    {kGdlTypeTitle, nullptr, kGdlKindNone},
    {kGdlTypeBuildingMaterial, "buildingMaterial", kGdlKindInteger},
    {kGdlTypeProfile, "profile", kGdlKindInteger},
};

const TypeRow* FindType(UInt32 id)
{
    for (const TypeRow& row : kTypes)
        if (row.id == id) return &row;
    return nullptr;
}

// A text of at most `capacity` UTF-16 units, ending at its terminator.
GS::UniString BoundedText(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != u'\0') ++n;
    return GS::UniString(std::u16string(text, n));
}

}  // namespace

GSErrCode BimGdlParam::Assign(const API_AddParType& record)
{
    // The length is bounded by the field's size, so a name that fills it without a terminator is
    // not read past its end.
    name = GS::UniString(std::string(record.name, strnlen(record.name, sizeof record.name)), GS::CC_Default);
    description = BoundedText(record.uDescname, API_UAddParDescLen);
    typeId = static_cast<UInt32>(record.typeID);
    origin = GdlValueOrigin::Host;
    if (record.typeMod == API_ParSimple) dimension = 0;
    else if (record.typeMod == API_ParArray) dimension = 1;
    // A type id missing from the table leaves valueKind as it was.
    if (const TypeRow* row = FindType(typeId)) valueKind = row->kindFromHost;

    // Emptied before any return below, so a reused parameter keeps no rows from an earlier record.
    stringArray.Clear();
    numberArray.Clear();
    if (record.typeMod == API_ParSimple) {
        if (typeId == kGdlTypeString) stringValue = BoundedText(record.value.uStr, API_UAddParStrLen);
        else numberValue = record.value.real;
        return NoError;
    }

    // Also guards the casts to unsigned and the division by rows further down.
    if (record.dim1 < 1 || record.dim2 < 1) return NoError;
    const UInt64 rows = static_cast<UInt64>(record.dim1);
    const UInt64 columns = static_cast<UInt64>(record.dim2);
    const UInt64 blockSize = static_cast<UInt64>(BMGetHandleSize(record.arrayValue));
    if (typeId == kGdlTypeString) {
        // Texts one after another, each terminated; the block must hold every one.
        const UInt64 units = blockSize / sizeof(char16_t);
        const char16_t* block = record.arrayValue != nullptr ? reinterpret_cast<const char16_t*>(*record.arrayValue)
                                                             : nullptr;
        UInt64 at = 0;
        // Rows are gathered aside, so a block refused halfway leaves stringArray empty.
        GS::Array<GS::Array<GS::UniString>> read;
        for (UInt64 r = 0; r < rows; ++r) {
            GS::Array<GS::UniString> row;
            for (UInt64 c = 0; c < columns; ++c) {
                const UInt64 begin = at;
                while (at < units && block[at] != u'\0') ++at;
                // The block ended before this text's terminator.
                if (at >= units) return APIERR_BADPARS;
                row.Push(GS::UniString(std::u16string(block + begin, block + at)));
                // Steps over the terminator. For one row of two texts stored as A, 0, B, C, 0, the
                // first spans units 0 to 1 and the second starts at 2.
                ++at;
            }
            read.Push(row);
        }
        stringArray = read;
        return NoError;
    }
    // Dividing avoids the overflow that rows * columns * 8 could hit. Two rows of three need 48
    // bytes; a block of 40 gives 5 / 2 = 2, less than 3, and is refused.
    if (columns > blockSize / sizeof(double) / rows) return APIERR_BADPARS;
    const double* block = reinterpret_cast<const double*>(*record.arrayValue);
    for (UInt64 r = 0; r < rows; ++r) {
        GS::Array<double> row;
        // Values lie row by row: with three columns, row 1, column 2 is block[5].
        for (UInt64 c = 0; c < columns; ++c) row.Push(block[r * columns + c]);
        numberArray.Push(row);
    }
    return NoError;
}

UInt32 BimGdlParam::GetArrayDim1() const
{
    if (dimension != 1) return 0;
    return valueKind == kGdlKindString ? stringArray.GetSize() : numberArray.GetSize();
}

UInt32 BimGdlParam::GetArrayDim2() const
{
    if (dimension != 1) return 0;
    // Rows may differ in length; rows of 2 and 3 cells give 3.
    UInt32 longest = 0;
    if (valueKind == kGdlKindString) {
        for (const auto& row : stringArray) longest = std::max<UInt32>(longest, row.GetSize());
    } else {
        for (const auto& row : numberArray) longest = std::max<UInt32>(longest, row.GetSize());
    }
    return longest;
}

void BimGdlParam::SetTypeByName(const GS::UniString& typeName, UInt32 kind)
{
    for (const TypeRow& row : kTypes) {
        // Separators and titles have no name, so they are skipped before a string is built from
        // it.
        if (row.name != nullptr && typeName.IsEqual(GS::UniString(row.name, GS::CC_UTF8), true)) {
            typeId = row.id;
            break;
        }
    }
    valueKind = kind;
}

}  // namespace Bim
