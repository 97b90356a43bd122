// The two JSON sinks: the text writer gives what the library's compact writer
// gives for the same value, byte for byte, and the builder the same value; both
// refuse members out of order and containers closed out of turn.
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/JsonTextWriter.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// The result is read from text once Finish has been called, and it includes the newline that ends
// the document, so it can be compared with WriteJson as it stands.
std::string Written(const Json::Value& value)
{
    std::string text;
    JsonTextWriter out(text);
    out.Value(value);
    out.Finish();
    return text;
}

// Taking unsigned values lets a test list bytes such as 0xC3, which inside braces would be a
// narrowing error for a signed char. Each one is cast and appended singly, so no terminator is
// needed and a zero byte would be kept.
std::string Bytes(std::initializer_list<unsigned> bytes)
{
    std::string s;
    for (unsigned b : bytes) s += static_cast<char>(b);
    return s;
}

TEST(JsonSinkTest, TextIsTheCompactWritersForScalars)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 0.0 and -0.0 compare equal as numbers, so only a comparison of texts can tell them apart.
    // 4.9e-324 is the smallest subnormal and min() the smallest normal positive double. JSON has
    // no notation for NaN or the infinities; what is required here is that both writers give the
    // same text for them.
    const Json::Value reals[] = {0.0,     -0.0,   1.0,         -1.0,         0.1,   1.0 / 3.0, 3000.0,
                                 1e15,    1e16,   1e17,        1e21,         1e300, 1e-300,    4.9e-324,
                                 2.5e-7,  -2.5e7, 123456.789,  67.609019825437141,  std::nan(""), inf, -inf,
                                 std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    for (const Json::Value& v : reals) EXPECT_EQ(Written(v), WriteJson(v)) << v.asDouble();

    // The Int64 and UInt64 casts pick the constructor: UINT64_MAX does not fit a signed 64-bit
    // integer. The last entry, Json::Value(), is null.
    const Json::Value integers[] = {Json::Value(0), Json::Value(-1), Json::Value(Json::Int64(INT64_MIN)),
                                    Json::Value(Json::Int64(INT64_MAX)), Json::Value(Json::UInt64(UINT64_MAX)),
                                    Json::Value(true), Json::Value(false), Json::Value()};
    for (const Json::Value& v : integers) EXPECT_EQ(Written(v), WriteJson(v)) << WriteJson(v);

    // Escapes, every kind of UTF-8 sequence, and byte sequences that are not UTF-8.
    const std::string texts[] = {
        "",
        "plain ASCII / with a slash",
        "quote \" backslash \\ controls \b\f\n\r\t \x01\x1f\x7f",
        std::string("nul \0 inside", 12),
        u8"\u00df \u20ac \U0001F600",
        Bytes({0x80}),                    // a continuation byte first
        Bytes({0xC3}),                    // cut short
        Bytes({0xE2, 0x82}),              // cut short
        Bytes({0xF0, 0x9F, 0x98}),        // cut short
        Bytes({0xC0, 0xAF}),              // overlong
        Bytes({0xE0, 0x80, 0xAF}),        // overlong
        Bytes({0xED, 0xA0, 0x80}),        // a surrogate
        Bytes({0xF0, 0x80, 0x80, 0xAF}),  // overlong
        Bytes({0xF4, 0x90, 0x80, 0x80}),  // beyond U+10FFFF
        Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}),
        Bytes({0xFF, 0x41}),
        Bytes({0xC3, 0x41}),  // a lead byte with an ASCII byte after it
    };
    // Each value is built from a std::string, so its length travels with it. The text with the
    // zero byte is 12 bytes long with the zero in fifth place; taken as a C string it would end
    // after "nul ".
    for (const std::string& s : texts) {
        const Json::Value v(s);
        EXPECT_EQ(Written(v), WriteJson(v)) << WriteJson(v);
    }
}

TEST(JsonSinkTest, TextIsTheCompactWritersForRandomValues)
{
    // The fixed seed makes the engine give the same numbers on every run, so a failure can be
    // repeated. Both loops draw from this one engine, so an added or removed draw changes the
    // values after it.
    std::mt19937_64 random(20261227);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        // Copying the bits makes any 64-bit pattern a double, including subnormals, infinities and
        // NaNs. The exponent bits are all ones in one pattern out of 2048, so about ten of the
        // 20000 values are not finite.
        std::memcpy(&d, &bits, sizeof d);
        const Json::Value v(d);
        ASSERT_EQ(Written(v), WriteJson(v)) << bits;
        // Random bit patterns are mostly enormous or minute numbers, so a second draw covers
        // everyday magnitudes.
        const double ordinary = std::uniform_real_distribution<double>(-1e7, 1e7)(random);
        ASSERT_EQ(Written(Json::Value(ordinary)), WriteJson(Json::Value(ordinary))) << ordinary;
    }
    for (int i = 0; i < 5000; ++i) {
        // Lengths run from 0 to 11, so the empty string comes up too. Half of the byte values are
        // 0x80 or above, which makes most of the longer strings invalid UTF-8.
        std::string s(random() % 12, '\0');
        for (char& c : s) c = static_cast<char>(random() & 0xFF);
        const Json::Value v(s);
        ASSERT_EQ(Written(v), WriteJson(v)) << WriteJson(v);
    }
}

TEST(JsonSinkTest, TextIsTheCompactWritersForContainers)
{
    const char* const documents[] = {
        "{}", "[]", "[[],{},[[]]]", R"({"b":1,"a":[1,2.5,"x",null,true],"A":{"z":{},"y":[]}})",
        R"({"ElementsToCreate":{"Walls":[],"Slabs":[]},"Attributes":{"Layers":[{"name":"\u00e9"}]}})",
    };
    for (const char* text : documents) {
        // Parsing puts the members in name order, whatever order the text has: "b", "a", "A" are
        // held as "A", "a", "b". That is how a parsed value can meet the writer's demand for
        // ascending names.
        const Json::Value v = ParseJson(text);
        EXPECT_EQ(Written(v), WriteJson(v)) << text;
    }
    // Names the library keeps with any bytes are written as it writes them.
    Json::Value odd(Json::objectValue);
    // The explicit length of 3 keeps the zero byte and the "b" in the name; a plain literal would
    // give just "a".
    odd[std::string("a\0b", 3)] = 1;
    odd[u8"\u00fc\""] = 2;
    odd[""] = 3;
    EXPECT_EQ(Written(odd), WriteJson(odd));
}

// The same calls into both sinks: the text, and the compact writer's text of the value built.
void ExpectSameInBoth(const std::function<void(JsonSink&)>& write, const char* expected)
{
    std::string text;
    JsonTextWriter textOut(text);
    // The callback runs once for each sink, so it must make the same calls both times and keep no
    // state between them.
    write(textOut);
    textOut.Finish();
    Json::Value value;
    JsonValueBuilder valueOut(value);
    write(valueOut);
    EXPECT_EQ(text, WriteJson(value));
    // Agreement alone would let through a mistake common to both sinks, so the text is also held
    // against a literal. The literal leaves out the final newline, which is added here.
    EXPECT_EQ(text, std::string(expected) + "\n");
}

TEST(JsonSinkTest, BothSinksGiveTheSameDocument)
{
    ExpectSameInBoth(
        [](JsonSink& out) {
            out.BeginObject();
            out.Key("a");
            out.BeginArray();
            out.Int(-1);
            out.UInt(2);
            // A real keeps its decimal point even when whole: 3.0 comes out as "3.0", while
            // UInt(2) gives "2".
            out.Real(3.0);
            out.Null();
            out.Bool(true);
            out.String(std::string("\xc3\xa4"));
            out.BeginObject();
            out.EndObject();
            out.EndArray();
            out.RealMember("b", 0.5);
            out.Key("c");
            // A whole value can stand wherever a single one can. Its members are given as y, x and
            // come out as x, y, and they have no bearing on the outer order a, b, c, d.
            out.Value(ParseJson(R"({"y":[1],"x":null})"));
            out.StringMember("d", "e");
            out.EndObject();
        },
        R"({"a":[-1,2,3.0,null,true,"\u00e4",{}],"b":0.5,"c":{"x":null,"y":[1]},"d":"e"})");
    ExpectSameInBoth([](JsonSink& out) { out.String("only"); }, R"("only")");
}

TEST(JsonSinkTest, TheBuilderAddsToAnObjectItIsGiven)
{
    Json::Value object = ParseJson(R"({"kept": 1})");
    // The builder starts inside the object, so members are added without BeginObject, and the
    // object is read without EndObject. "added" sorts before the existing "kept" and is still
    // accepted.
    JsonValueBuilder out = JsonValueBuilder::IntoObject(object);
    out.IntMember("added", 2);
    EXPECT_EQ(WriteJson(object), "{\"added\":2,\"kept\":1}\n");
}

TEST(JsonSinkTest, MisuseIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(JsonSink&)> write;
    };
    // Names must strictly ascend, so a repeated name is refused as well. A prefix sorts before the
    // longer name, which is why "refLine" may not follow "refLineLoc".
    const Case cases[] = {
        {"a member before the one it follows",
         [](JsonSink& out) { out.BeginObject(), out.IntMember("b", 1), out.IntMember("a", 2); }},
        {"a member twice", [](JsonSink& out) { out.BeginObject(), out.IntMember("a", 1), out.IntMember("a", 2); }},
        {"a longer name before its prefix",
         [](JsonSink& out) { out.BeginObject(), out.IntMember("refLineLoc", 1), out.IntMember("refLine", 2); }},
        {"a value without a name", [](JsonSink& out) { out.BeginObject(), out.Int(1); }},
        {"a name without a value", [](JsonSink& out) { out.BeginObject(), out.Key("a"), out.EndObject(); }},
        {"a name in an array", [](JsonSink& out) { out.BeginArray(), out.Key("a"); }},
        {"an array closed as an object", [](JsonSink& out) { out.BeginArray(), out.EndObject(); }},
        {"an object closed as an array", [](JsonSink& out) { out.BeginObject(), out.EndArray(); }},
        {"a close with nothing open", [](JsonSink& out) { out.EndArray(); }},
    };
    for (const Case& c : cases) {
        std::string text;
        JsonTextWriter textOut(text);
        // The throw may come from any call in the chain, so the calls leading up to the misuse
        // have to be valid ones. A fresh sink for each case keeps a refused call from affecting
        // the next.
        EXPECT_THROW(c.write(textOut), std::logic_error) << c.what;
        Json::Value value;
        JsonValueBuilder valueOut(value);
        EXPECT_THROW(c.write(valueOut), std::logic_error) << c.what;
    }
    // Each object has an order of its own.
    std::string text;
    JsonTextWriter out(text);
    out.BeginObject();
    out.Key("b");
    out.BeginObject();
    out.IntMember("z", 1);
    out.EndObject();
    // The name is compared with "b", the previous member at this level. Were the inner "z" still
    // remembered, "c" would be refused.
    EXPECT_NO_THROW(out.IntMember("c", 1));
}

}  // namespace
