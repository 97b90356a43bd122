#include "ProjectFileJson.hpp"

#include "GS/Guid.hpp"

#include <cmath>

namespace Sim::ProjectJson {

// Built from the root down, only when it is asked for: "fills" plus index 2 plus key "lines" gives
// "fills[2].lines". It follows parent pointers, so the parents must still be alive; callers keep
// them as locals.
std::string At::Path() const
{
    if (parent == nullptr) return name;
    std::string path = parent->Path();
    if (key == nullptr) return path + "[" + std::to_string(index) + "]";
    return path.empty() ? key : path + "." + key;
}

void At::Fail(const std::string& why) const
{
    // The root may have an empty path, and the message then speaks of the file as a whole.
    const std::string path = Path();
    throw Error((path.empty() ? std::string("the file") : path) + ": " + why);
}

const At& At::Object() const
{
    if (!value.isObject()) Fail("an object is expected");
    return *this;
}

const At& At::Array() const
{
    if (!value.isArray()) Fail("a list is expected");
    return *this;
}

void At::OnlyMembers(const std::set<std::string>& known) const
{
    for (const std::string& member : value.getMemberNames())
        if (known.count(member) == 0) Fail("unknown key \"" + member + "\"");
}

double At::Number() const
{
    if (!value.isNumeric()) Fail("a number is expected");
    const double v = value.asDouble();
    if (!std::isfinite(v)) Fail("a finite number is expected");
    return v;
}

Int64 At::Integer(Int64 lowest, Int64 highest) const
{
    // Unsigned values from 2^63 up are integral but don't fit Int64. They are refused here, before
    // asInt64 would throw an exception of its own that lacks the path.
    if (!value.isIntegral() || (value.isUInt64() && !value.isInt64()))
        Fail("an integer is expected");
    const Int64 v = value.asInt64();
    if (v < lowest || v > highest)
        Fail("an integer from " + std::to_string(lowest) + " to " + std::to_string(highest) + " is expected");
    return v;
}

bool At::Bool() const
{
    if (!value.isBool()) Fail("true or false is expected");
    return value.asBool();
}

std::string At::Utf8() const
{
    // The test comes first because asString also converts numbers and booleans, which would let
    // them pass as texts.
    if (!value.isString()) Fail("a text is expected");
    return value.asString();
}

std::u16string At::Units() const
{
    std::u16string units;
    if (!GS::DecodeText(Utf8(), GS::CC_UTF8, units)) Fail("the text is not UTF-8");
    return units;
}

GS::UniString At::Text() const { return GS::UniString(Units()); }

// Null and an empty text both give the null GUID without an error, so callers that need a real one
// test for it themselves.
API_Guid At::Guid() const
{
    if (value.isNull()) return APINULLGuid;
    const std::string text = Utf8();
    if (text.empty()) return APINULLGuid;
    GS::Guid g;
    if (!g.ConvertFromString(text.c_str())) Fail("\"" + text + "\" is no GUID");
    return GSGuid2APIGuid(g);
}

Json::Value GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }

Json::Value Text(const GS::UniString& text) { return text.ToCStr(GS::CC_UTF8); }

Json::Value Text(const std::u16string& units) { return GS::UniString(units).ToCStr(GS::CC_UTF8); }

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for characters outside the alphabet, the padding sign included; FromBase64 deals with
// that sign before calling this.
int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64(const std::vector<char>& data)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t n = std::min<size_t>(3, data.size() - i);
        UInt32 chunk = 0;
        // Missing bytes count as zero, and n bytes give n + 1 characters before the padding. The
        // single byte 0x41 makes 0x410000 and comes out as "QQ==". The cast to UInt8 keeps
        // negative chars from spreading sign bits.
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<UInt8>(data[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

// Reverses Base64. An empty text passes the length test and gives no bytes; line breaks and spaces
// are refused.
std::vector<char> FromBase64(const At& at)
{
    const std::string text = at.Utf8();
    if (text.size() % 4 != 0) at.Fail("base64 text is expected (its length is no multiple of 4)");
    std::vector<char> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        UInt32 chunk = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int sextet = 0;
            // Padding may stand only in the last group, as its fourth character or as its third
            // and fourth together. Once it has begun, another character fails in the branch below.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
            } else if (padding > 0 || (sextet = SextetOf(c)) < 0) {
                at.Fail("base64 text is expected");
            }
            chunk = (chunk << 6) | static_cast<UInt32>(sextet);
        }
        // Each padding sign drops one byte from the group: "QQ==" has two and gives back the
        // single byte 0x41.
        for (int k = 0; k < 3 - padding; ++k) out.push_back(static_cast<char>((chunk >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

Json::Value FieldWriter::Write(const API_Coord& v)
{
    Json::Value a(Json::arrayValue);
    a.append(v.x);
    a.append(v.y);
    return a;
}

Json::Value FieldWriter::Write(const API_RGBColor& v)
{
    Json::Value a(Json::arrayValue);
    a.append(v.f_red);
    a.append(v.f_green);
    a.append(v.f_blue);
    return a;
}

Json::Value FieldWriter::Write(const API_OverriddenAttribute& v)
{
    Json::Value o(Json::objectValue);
    o["overridden"] = v.overridden;
    o["surface"] = ACAPI_AttributeIndexValue(v.attributeIndex);
    return o;
}

void FieldReader::Read(const At& a, API_Coord& v)
{
    if (a.Size() != 2) a.Fail("a point [x, y] is expected");
    v.x = a.Item(0).Number();
    v.y = a.Item(1).Number();
}

void FieldReader::Read(const At& a, API_RGBColor& v)
{
    if (a.Size() != 3) a.Fail("a colour [red, green, blue] is expected");
    v.f_red = a.Item(0).Number();
    v.f_green = a.Item(1).Number();
    v.f_blue = a.Item(2).Number();
}

void FieldReader::Read(const At& a, API_OverriddenAttribute& v)
{
    FieldReader fields(a);
    fields("overridden", v.overridden);
    // Starts from the present index, so a "surface" key that is left out keeps the value the
    // record already had, such as a tool default.
    Int32 index = ACAPI_AttributeIndexValue(v.attributeIndex);
    fields("surface", index);
    v.attributeIndex = ACAPI_MakeAttributeIndex(index);
    fields.Finish();
}

}  // namespace Sim::ProjectJson
