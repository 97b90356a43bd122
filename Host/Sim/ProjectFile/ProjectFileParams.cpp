// Parameter lists of library parts and element memos: [{name, type, description,
// flags, value}] for simple parameters, {rows, columns, values} in place of the
// value for arrays (values row by row).
#include "ProjectFileAreas.hpp"

#include <cstring>

namespace Sim::ProjectFile {

namespace {

using ProjectJson::NamedValue;

// Converts a ParamList to a JSON array and back, one object per parameter. The type decides how a
// value is stored, as text for CString and as a number otherwise, so loading settles the type
// before it reads a value. Array values live outside the parameter record, in number and text
// lists that share its index. LoadParams checks sizes before it fills the fixed buffers, then
// hands the record and its values to AddParam.
const NamedValue kParamTypes[] = {
    {"Integer", APIParT_Integer},   {"Length", APIParT_Length},     {"Angle", APIParT_Angle},
    {"RealNum", APIParT_RealNum},   {"LightSw", APIParT_LightSw},   {"ColRGB", APIParT_ColRGB},
    {"Intens", APIParT_Intens},     {"LineTyp", APIParT_LineTyp},   {"Mater", APIParT_Mater},
    {"FillPat", APIParT_FillPat},   {"PenCol", APIParT_PenCol},     {"CString", APIParT_CString},
    {"Boolean", APIParT_Boolean},   {"Separator", APIParT_Separator}, {"Title", APIParT_Title},
    {"BuildingMaterial", APIParT_BuildingMaterial}, {"Profile", APIParT_Profile},
    {"Dictionary", APIParT_Dictionary}};

// The buffer may be full with no terminator, so the scan stops at the capacity: for capacity 4,
// "ab" followed by a zero gives two units, and "abcd" gives four.
std::u16string UnitsOf(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n] != u'\0') ++n;
    return std::u16string(text, n);
}

// One place is kept for the terminator, so a capacity of 256 takes at most 255 UTF-16 units. A
// character outside the basic plane counts as two. A longer text is refused, not cut.
void PutUnits(const At& at, char16_t* target, size_t capacity)
{
    const std::u16string units = at.Units();
    if (units.size() >= capacity) at.Fail("the text is longer than " + std::to_string(capacity - 1) + " characters");
    std::memcpy(target, units.data(), units.size() * sizeof(char16_t));
    target[units.size()] = u'\0';
}

}  // namespace

Json::Value SaveParams(const ParamList& list)
{
    Json::Value out(Json::arrayValue);
    for (size_t i = 0; i < list.params.size(); ++i) {
        const API_AddParType& p = list.params[i];
        Json::Value o(Json::objectValue);
        // strnlen bounds the read in case the name fills its array without a terminator.
        o["name"] = std::string(p.name, strnlen(p.name, API_NameLen));
        o["type"] = ProjectJson::NameOrNumber(kParamTypes, p.typeID);
        o["description"] = ProjectJson::Text(UnitsOf(p.uDescname, API_UAddParDescLen));
        o["flags"] = p.flags;
        if (p.typeMod == API_ParSimple) {
            o["value"] = p.typeID == APIParT_CString ? ProjectJson::Text(UnitsOf(p.value.uStr, API_UAddParStrLen))
                                                      : Json::Value(p.value.real);
        } else {
            o["rows"] = p.dim1;
            o["columns"] = p.dim2;
            Json::Value& values = o["values"] = Json::Value(Json::arrayValue);
            // The value lists can be shorter than the parameter list, hence the index tests.
            // Numbers are written before texts, and LoadParams fills just one of the two lists for
            // a parameter.
            if (i < list.paramArrays.size())
                for (double v : list.paramArrays[i]) values.append(v);
            if (i < list.paramTexts.size())
                for (const std::u16string& t : list.paramTexts[i]) values.append(ProjectJson::Text(t));
        }
        out.append(o);
    }
    return out;
}

ParamList LoadParams(const At& at)
{
    ParamList list;
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        const At item = at.Item(i);
        item.Object().OnlyMembers({"name", "type", "description", "flags", "value", "rows", "columns", "values"});
        // Zero initialisation matters: it terminates the name copied below without its final zero,
        // and gives fields missing from the file a defined value.
        API_AddParType p{};
        const std::string name = item.Member("name").Utf8();
        // The length is counted in bytes of UTF-8, not in characters, and must leave room for the
        // terminator.
        if (name.empty() || name.size() >= static_cast<size_t>(API_NameLen))
            item.Member("name").Fail("a name of 1 to " + std::to_string(API_NameLen - 1) + " bytes is expected");
        std::memcpy(p.name, name.data(), name.size());
        p.typeID = static_cast<API_AddParID>(ProjectJson::ValueOfNameOrNumber(kParamTypes, item.Member("type"), INT32_MIN));
        if (item.Has("description")) PutUnits(item.Member("description"), p.uDescname, API_UAddParDescLen);
        if (item.Has("flags")) p.flags = static_cast<UInt32>(item.Member("flags").Integer(0, UINT32_MAX));
        std::vector<double> numbers;
        std::vector<std::u16string> texts;
        // One of the three keys is enough to make this an array parameter, so an incomplete array
        // is not mistaken for a simple one.
        const bool array = item.Has("rows") || item.Has("columns") || item.Has("values");
        if (array) {
            if (item.Has("value")) item.Fail("an array parameter has values, not a value");
            p.typeMod = API_ParArray;
            p.dim1 = static_cast<Int32>(item.Member("rows").Integer(0, 1 << 20));
            p.dim2 = static_cast<Int32>(item.Member("columns").Integer(0, 1 << 20));
            const At values = item.Member("values");
            // The product is taken in 64 bits because both sizes may reach 1048576, whose square
            // does not fit 32 bits. Two rows of three columns need exactly 6 values; zero rows
            // need an empty list.
            if (static_cast<Int64>(values.Size()) != static_cast<Int64>(p.dim1) * p.dim2)
                values.Fail("rows times columns values are expected (" + std::to_string(Int64(p.dim1) * p.dim2) + ")");
            for (Json::ArrayIndex k = 0; k < values.Size(); ++k) {
                if (p.typeID == APIParT_CString) texts.push_back(values.Item(k).Units());
                else numbers.push_back(values.Item(k).Number());
            }
        } else if (item.Has("value")) {
            p.typeMod = API_ParSimple;
            if (p.typeID == APIParT_CString) PutUnits(item.Member("value"), p.value.uStr, API_UAddParStrLen);
            else p.value.real = item.Member("value").Number();
        }
        // For a simple parameter both lists are empty; they are passed all the same.
        AddParam(list, p, std::move(numbers), std::move(texts));
    }
    return list;
}

}  // namespace Sim::ProjectFile
