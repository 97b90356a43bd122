// The JSON side of the project file: typed readers that name the place of a bad
// value ("elements[3].wall.height: a number is expected"), writers of the host's
// value types, and field tables shared by saving and loading a record.
#pragma once
#include "Api/ACAPI.hpp"

#include "GS/UniString.hpp"

#include <json/json.h>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Sim::ProjectJson {

// Why a project file cannot be loaded; the message names the place in the file.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

// A value of the file with its place, for messages. The place is spelt out only
// for a message: an At names its parent (which outlives it) and its key or index.
struct At {
    const Json::Value& value;
    std::string name;              // the outermost value's place; "" for the document
    const At* parent = nullptr;
    const char* key = nullptr;     // in the parent object; null: an item of the parent list
    Json::ArrayIndex index = 0;

    At Member(const char* k) const { return At{value[k], {}, this, k, 0}; }
    At Item(Json::ArrayIndex i) const { return At{value[i], {}, this, nullptr, i}; }
    std::string Path() const;
    bool Has(const char* member) const { return value.isObject() && value.isMember(member); }
    [[noreturn]] void Fail(const std::string& why) const;

    // The value must be of that kind.
    const At& Object() const;
    const At& Array() const;
    Json::ArrayIndex Size() const { return Array().value.size(); }
    // Only these members may appear (a misspelt key is an error, not a silent default).
    void OnlyMembers(const std::set<std::string>& known) const;

    double Number() const;
    Int64 Integer(Int64 lowest, Int64 highest) const;
    bool Bool() const;
    std::string Utf8() const;
    GS::UniString Text() const;
    std::u16string Units() const;
    API_Guid Guid() const;  // a GUID text; "" and a missing value give the null GUID
};

Json::Value GuidText(const API_Guid& guid);
Json::Value Text(const GS::UniString& text);
Json::Value Text(const std::u16string& units);
// Binary data as base64 text, and back (an invalid text is an error at its place).
std::string Base64(const std::vector<char>& data);
std::vector<char> FromBase64(const At& at);

// One field of a record, saved and loaded alike. A FieldWriter puts each field
// into an object; a FieldReader takes each field present and leaves a missing
// one as the record had it, refusing unknown keys when finished.
class FieldWriter {
public:
    explicit FieldWriter(Json::Value& out) : out(out) {}
    template <typename T>
    void operator()(const char* name, const T& value) { out[name] = Write(value); }

private:
    static Json::Value Write(double v) { return v; }
    static Json::Value Write(bool v) { return v; }
    static Json::Value Write(Int16 v) { return v; }
    static Json::Value Write(Int32 v) { return v; }
    static Json::Value Write(UInt8 v) { return v; }
    static Json::Value Write(UInt16 v) { return v; }
    static Json::Value Write(UInt32 v) { return v; }
    static Json::Value Write(const API_Coord& v);
    static Json::Value Write(const API_RGBColor& v);
    static Json::Value Write(const API_Guid& v) { return GuidText(v); }
    static Json::Value Write(const API_OverriddenAttribute& v);
    template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
    static Json::Value Write(E v) { return static_cast<Int32>(v); }

    Json::Value& out;
};

class FieldReader {
public:
    explicit FieldReader(At at) : at(at) { at.Object(); }
    template <typename T>
    void operator()(const char* name, T& value)
    {
        known.insert(name);
        if (at.Has(name)) Read(at.Member(name), value);
    }
    // Names a key the table does not visit but the caller reads itself.
    void Allow(const char* name) { known.insert(name); }
    void Finish() const { at.OnlyMembers(known); }

private:
    static void Read(const At& a, double& v) { v = a.Number(); }
    static void Read(const At& a, bool& v) { v = a.Bool(); }
    static void Read(const At& a, Int16& v) { v = static_cast<Int16>(a.Integer(-32768, 32767)); }
    static void Read(const At& a, Int32& v) { v = static_cast<Int32>(a.Integer(INT32_MIN, INT32_MAX)); }
    static void Read(const At& a, UInt8& v) { v = static_cast<UInt8>(a.Integer(0, 255)); }
    static void Read(const At& a, UInt16& v) { v = static_cast<UInt16>(a.Integer(0, 65535)); }
    static void Read(const At& a, UInt32& v) { v = static_cast<UInt32>(a.Integer(0, UINT32_MAX)); }
    static void Read(const At& a, API_Coord& v);
    static void Read(const At& a, API_RGBColor& v);
    static void Read(const At& a, API_Guid& v) { v = a.Guid(); }
    static void Read(const At& a, API_OverriddenAttribute& v);
    template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
    static void Read(const At& a, E& v)
    {
        // The record keeps any number the host would; enums here are 32-bit or 16-bit.
        if (sizeof(E) == sizeof(Int16)) v = static_cast<E>(a.Integer(-32768, 32767));
        else v = static_cast<E>(a.Integer(INT32_MIN, INT32_MAX));
    }

    At at;
    std::set<std::string> known;
};

// A name for each value of a small enumeration, both ways.
struct NamedValue {
    const char* name;
    Int32 value;
};
// The value's name; its number when the table names it not.
template <size_t N>
Json::Value NameOrNumber(const NamedValue (&table)[N], Int32 value)
{
    for (const NamedValue& n : table)
        if (n.value == value) return n.name;
    return value;
}
template <size_t N>
Int32 ValueOf(const NamedValue (&table)[N], const At& at)
{
    const std::string text = at.Utf8();
    for (const NamedValue& n : table)
        if (text == n.name) return n.value;
    std::string known;
    for (const NamedValue& n : table) known += std::string(known.empty() ? "" : ", ") + n.name;
    at.Fail("\"" + text + "\" is none of " + known);
}
// A name of the table, or a number from lowest up.
template <size_t N>
Int32 ValueOfNameOrNumber(const NamedValue (&table)[N], const At& at, Int64 lowest)
{
    return at.value.isString() ? ValueOf(table, at) : static_cast<Int32>(at.Integer(lowest, INT32_MAX));
}

}  // namespace Sim::ProjectJson
