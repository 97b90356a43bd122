#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Support/AddonFixture.hpp"

#include <cmath>
#include <functional>

namespace {

const char kIntLine[] = "Error: k parameter in json object is malformed, it should be an integer.";
const char kRealLine[] = "Error: k parameter in json object is malformed, it should be a real number.";
// Compared character by character, so the missing full stop at the end matters here, as its
// presence does in the neighbouring lines.
const char kBoolLine[] = "Error: k parameter in json object is malformed, it should be a boolean";
const char kStringLine[] = "Error: k parameter in json object is malformed, it should be string.";
const char kArrayLine[] = "Error: k parameter in json object is malformed, it should be array.";
const char kUrlLine[] = "Error: k parameter in json object is malformed, the url of each element should be string.";

// Adds access to the report for tests that expect at most one line from a reader.
class JsonReadersTest : public AddonFixture {
protected:
    // The one verbose line the reader wrote, or "" when it wrote none.
    std::string OnlyLine()
    {
        if (Out().report.empty()) return "";
        // A non-fatal check: a second line fails the test here, and the first line is still
        // returned so the caller's comparison shows its text as well.
        EXPECT_EQ(Out().report.size(), 1u) << Out().ReportText();
        return Out().report.front().text;
    }
};

// A number reader run on a target that starts at the sentinel; gives the target afterwards.
using NumberRead = std::function<AddonResult(const Json::Value&, bool required, double* after)>;
constexpr double kSentinel = -77.0;

template <typename T, typename Reader>
NumberRead Numeric(Reader reader)
{
    return [reader](const Json::Value& object, bool required, double* after) {
        T target = static_cast<T>(kSentinel);
        AddonResult result = reader(object, "k", &target, required);
        *after = static_cast<double>(target);
        return result;
    };
}

NumberRead AttributeIndexRead()
{
    return [](const Json::Value& object, bool required, double* after) {
        API_AttributeIndex target = ACAPI_MakeAttributeIndex(-77);
        AddonResult result = JsonGetAttributeIndex(object, "k", &target, required);
        *after = ACAPI_AttributeIndexValue(target);
        return result;
    };
}

NumberRead BoolRead(bool start = false)
{
    return [start](const Json::Value& object, bool required, double* after) {
        bool target = start;
        AddonResult result = JsonGetBool(object, "k", &target, required);
        *after = target ? 1.0 : 0.0;
        return result;
    };
}

// One row of the number table. The after field holds the target converted to double whatever its
// real type, and an empty line means that the reader must write nothing.
struct NumberCase {
    const char* what;
    NumberRead read;
    const char* object;
    bool required;
    Int32 result;
    double after;
    const char* line;
};

TEST_F(JsonReadersTest, NumberReadersConvertOrReport)
{
    const NumberRead intRead = Numeric<Int32>(&JsonGetInt);
    const NumberRead shortRead = Numeric<Int16>(&JsonGetShort);
    const NumberRead realRead = Numeric<double>(&JsonGetReal);
    const NumberRead lengthRead = Numeric<double>(&JsonGetLength);
    const NumberRead angleRead = Numeric<double>(&JsonGetAngle);
    const NumberCase cases[] = {
        {"length of 2500 mm", lengthRead, R"({"k":2500})", true, 0, 2.5, ""},
        {"length of a text", lengthRead, R"({"k":"2500"})", true, 6, kSentinel, kRealLine},
        {"optional length of a text", lengthRead, R"({"k":"2500"})", false, 0, kSentinel, ""},
        {"angle of 180 degrees", angleRead, R"({"k":180})", true, 0, 3.141592653589793, ""},
        {"real unscaled", realRead, R"({"k":-1.25})", true, 0, -1.25, ""},
        {"real of null", realRead, R"({"k":null})", true, 6, kSentinel, kRealLine},
        {"int of 3.9", intRead, R"({"k":3.9})", true, 0, 3, ""},
        {"int of -3.9", intRead, R"({"k":-3.9})", true, 0, -3, ""},
        {"int of true", intRead, R"({"k":true})", true, 6, kSentinel, kIntLine},
        {"optional int of true", intRead, R"({"k":true})", false, 0, kSentinel, ""},
        {"absent optional int", intRead, R"({"other":1})", false, 0, kSentinel, ""},
        {"absent required int", intRead, R"({})", true, 6, kSentinel, kIntLine},
        {"int beyond 32 bits", intRead, R"({"k":3000000000})", false, 6, kSentinel, kIntLine},
        {"int below 32 bits", intRead, R"({"k":-2147483649})", true, 6, kSentinel, kIntLine},
        {"real beyond 32 bits", intRead, R"({"k":1e20})", true, 6, kSentinel, kIntLine},
        {"short of 70000", shortRead, R"({"k":70000})", true, 0, 4464, ""},
        {"short of -1", shortRead, R"({"k":-1})", true, 0, -1, ""},
        {"attribute index", AttributeIndexRead(), R"({"k":12})", true, 0, 12, ""},
        {"attribute index of a text", AttributeIndexRead(), R"({"k":"12"})", true, 6, -77, kIntLine},
        {"bool true", BoolRead(), R"({"k":true})", true, 0, 1, ""},
        {"bool of the number 1", BoolRead(), R"({"k":1})", true, 6, 0, kBoolLine},
        {"optional bool of the number 1", BoolRead(), R"({"k":1})", false, 0, 0, ""},
        {"bool of false over true", BoolRead(true), R"({"k":false})", true, 0, 0, ""},
        {"absent optional bool keeps true", BoolRead(true), R"({})", false, 0, 1, ""},
        {"bool of the number 0 keeps true", BoolRead(true), R"({"k":0})", true, 6, 1, kBoolLine},
        {"null object has no members", intRead, "null", false, 0, kSentinel, ""},
        {"object argument that is an array", intRead, "[1,2]", false, 6, kSentinel, kIntLine},
        {"object argument that is a number", lengthRead, "5", true, 6, kSentinel, kRealLine},
    };
    for (const NumberCase& c : cases) {
        Out().Clear();
        double after = 0;
        EXPECT_EQ(c.read(ParseJson(c.object), c.required, &after).Code(), c.result) << c.what;
        EXPECT_DOUBLE_EQ(after, c.after) << c.what;
        EXPECT_EQ(OnlyLine(), c.line) << c.what;
    }
}

TEST_F(JsonReadersTest, AbsentOptionalKeyEmptiesTextTargetsOnly)
{
    const Json::Value object = ParseJson(R"({"other":"x"})");
    GS::UniString text("kept");
    EXPECT_EQ(JsonGetUniString(object, "k", &text, false), Status::OK);
    EXPECT_TRUE(text.IsEmpty());
    char buffer[8] = "kept";
    EXPECT_EQ(JsonGetCString(object, "k", buffer, sizeof buffer, false), Status::OK);
    EXPECT_STREQ(buffer, "");
    Int32 number = 5;
    EXPECT_EQ(JsonGetInt(object, "k", &number, false), Status::OK);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(OnlyLine(), "");

    EXPECT_EQ(JsonGetUniString(ParseJson(R"({"k":7})"), "k", &text, true), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), kStringLine);
}

TEST_F(JsonReadersTest, TextsAreReadAsUtf8AndCutAtWholeCharacters)
{
    const Json::Value object = ParseJson("{\"k\":\"a\xC3\xA9\xE2\x82\xAC\"}");  // a, e-acute, euro sign
    GS::UniString text;
    EXPECT_EQ(JsonGetUniString(object, "k", &text, true), Status::OK);
    EXPECT_EQ(text, GS::UniString(u"a\u00E9\u20AC"));

    struct {
        USize capacity;
        std::string expected;
    } cuts[] = {{16, "a\xC3\xA9\xE2\x82\xAC"}, {6, "a\xC3\xA9"}, {4, "a\xC3\xA9"}, {3, "a"}, {2, "a"}, {1, ""}};
    for (const auto& c : cuts) {
        char buffer[16];
        EXPECT_EQ(JsonGetCString(object, "k", buffer, c.capacity, true), Status::OK) << c.capacity;
        EXPECT_EQ(std::string(buffer), c.expected) << c.capacity;
    }

    // The 511-byte limit never splits a character either: 255 two-byte characters and one more.
    std::string longText;
    for (int i = 0; i < 256; ++i) longText += "\xC3\xA9";
    Json::Value longObject;
    longObject["k"] = longText;
    char big[1024];
    EXPECT_EQ(JsonGetCString(longObject, "k", big, sizeof big, true), Status::OK);
    EXPECT_EQ(std::string(big), longText.substr(0, 510));
}

TEST_F(JsonReadersTest, GuidsWithAndWithoutValidation)
{
    const char* text = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    struct {
        const char* object;
        bool required;
        bool validate;
        Int32 result;
        bool stored;
        const char* line;
    } cases[] = {
        {R"({"k":"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"})", true, true, 0, true, ""},
        {R"({"k":"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"})", true, true, 0, true, ""},
        {R"({"k":"no guid"})", false, true, 6, false,
         "Error: k parameter in json object is malformed, it should be valid guid."},
        {R"({"k":"no guid"})", true, false, 0, false, ""},
        {R"({"k":12})", true, true, 6, false, "Error: k parameter in json object is malformed, it should be guid."},
        {R"({})", false, true, 0, false, ""},
    };
    const GS::Guid expected(text);
    for (const auto& c : cases) {
        Out().Clear();
        const GS::Guid before = GS::Guid::Generate();
        GS::Guid target = before;
        EXPECT_EQ(JsonGetGuid(ParseJson(c.object), "k", &target, c.required, c.validate).Code(), c.result) << c.object;
        EXPECT_EQ(OnlyLine(), c.line) << c.object;
        if (c.stored) EXPECT_EQ(target, expected) << c.object;
        else if (c.result == 0 && std::string(c.object).find("no guid") != std::string::npos)
            EXPECT_TRUE(target.IsNull()) << c.object;  // stored as null without validation
        else
            EXPECT_EQ(target, before) << c.object;
    }

    API_Guid apiGuid = APINULLGuid;
    EXPECT_EQ(JsonGetGuid(ParseJson(R"({"k":"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"})"), "k", &apiGuid, true, true),
              Status::OK);
    EXPECT_EQ(APIGuid2GSGuid(apiGuid), expected);
}

TEST_F(JsonReadersTest, UrlLists)
{
    struct {
        const char* object;
        bool required;
        Int32 result;
        std::vector<std::string> urls;
        const char* line;
    } cases[] = {
        {R"({"k":[{"url":"http://a/1"},{"url":"http://a/2"}]})", true, 0, {"http://a/1", "http://a/2"}, ""},
        {R"({"k":[]})", true, 0, {}, ""},
        {R"({"k":[{"url":"http://a/1"},5,{"url":"http://a/3"}]})", true, 6, {"http://a/1"}, ""},
        // An element without a text url: the line says so (the member itself is an array).
        {R"({"k":[{"url":"http://a/1"},{"name":"no url"}]})", false, 6, {"http://a/1"}, kUrlLine},
        {R"({"k":[{"url":7}]})", true, 6, {}, kUrlLine},
        {R"({"k":[{"url":null}]})", true, 6, {}, kUrlLine},
        {R"({"k":{"url":"x"}})", true, 6, {}, kArrayLine},
        {R"({"k":{"url":"x"}})", false, 0, {}, ""},
    };
    for (const auto& c : cases) {
        Out().Clear();
        GS::Array<GS::UniString> urls{GS::UniString("old")};
        EXPECT_EQ(JsonGetUrlList(ParseJson(c.object), "k", &urls, c.required).Code(), c.result) << c.object;
        ASSERT_EQ(urls.GetSize(), c.urls.size()) << c.object;
        for (UIndex i = 0; i < urls.GetSize(); ++i) EXPECT_EQ(urls[i].ToCStr(GS::CC_UTF8), c.urls[i]) << c.object;
        EXPECT_EQ(OnlyLine(), c.line) << c.object;
    }
}

TEST_F(JsonReadersTest, Coord3DReadsMillimetresAndZeroesFirst)
{
    API_Coord3D c{9, 9, 9};
    EXPECT_EQ(JsonGetCoord3D(ParseJson(R"({"k":{"x":1000,"y":-500,"z":2500}})"), "k", &c, true), Status::OK);
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.y, -0.5);
    EXPECT_DOUBLE_EQ(c.z, 2.5);

    c = {9, 9, 9};
    EXPECT_EQ(JsonGetCoord3D(ParseJson(R"({"k":{"x":1000,"y":"a","z":2500}})"), "k", &c, true), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), "Error: y parameter in json object is malformed, it should be a real number.");
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.z, 0.0);

    Out().Clear();
    c = {9, 9, 9};
    EXPECT_EQ(JsonGetCoord3D(ParseJson(R"({"k":[1,2,3]})"), "k", &c, false), Status::OK);
    EXPECT_EQ(c.x + c.y + c.z, 0.0);
    EXPECT_EQ(JsonGetCoord3D(ParseJson(R"({"k":[1,2,3]})"), "k", &c, true), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), "Warning: k parameter is not a coord3d object.");
}

TEST_F(JsonReadersTest, CoordAtAndSegment)
{
    const Json::Value points = ParseJson(R"([{"x":100,"y":200},{"x":"a","y":1},7])");
    struct {
        Int32 index;
        bool required;
        Int32 result;
        double x, y;
        const char* line;
    } cases[] = {
        {0, true, 0, 0.1, 0.2, ""},
        {1, true, 6, 0, 0, "Error: x parameter in json object is malformed, it should be a real number."},
        {2, false, 6, 0, 0, "Error: x parameter in json object is malformed, it should be a real number."},
        {3, false, 0, 0, 0, ""},
        {3, true, 6, 0, 0, "Warning: parameter is not a coord object."},
        {-1, true, 6, 0, 0, "Warning: parameter is not a coord object."},
    };
    for (const auto& c : cases) {
        Out().Clear();
        API_Coord coord{5, 5};
        EXPECT_EQ(JsonGetCoordAtIndex(points, c.index, &coord, c.required).Code(), c.result) << c.index;
        EXPECT_DOUBLE_EQ(coord.x, c.x) << c.index;
        EXPECT_DOUBLE_EQ(coord.y, c.y) << c.index;
        EXPECT_EQ(OnlyLine(), c.line) << c.index;
    }

    Out().Clear();
    Bim::BimPolySegment segment;
    segment.isArc = true;
    segment.arcAngle = 0.5;
    Int32 index = 0;
    EXPECT_EQ(JsonGetSegment(points, &index, &segment), Status::OK);
    EXPECT_DOUBLE_EQ(segment.x, 0.1);
    EXPECT_TRUE(segment.isArc);  // left alone
    EXPECT_DOUBLE_EQ(segment.arcAngle, 0.5);
    index = 2;
    EXPECT_EQ(JsonGetSegment(points, &index, &segment), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), "Warning: parameter is not a segment object.");
    Out().Clear();
    index = 0;
    EXPECT_EQ(JsonGetSegment(ParseJson(R"({"x":1})"), &index, &segment), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), "");
}

TEST_F(JsonReadersTest, Polygons)
{
    const std::string square = R"([{"x":0,"y":0},{"x":1000,"y":0},{"x":1000,"y":1000},{"x":0,"y":0}])";
    struct {
        std::string object;
        bool required;
        Int32 result;
        std::vector<UIndex> contourSizes;
        std::string line;
    } cases[] = {
        {R"({"k":[)" + square + "]}", true, 0, {4}, ""},
        {R"({"k":[)" + square + "," + square + "]}", true, 0, {4, 4}, ""},
        {R"({"k":[]})", true, 0, {}, ""},
        {R"({"k":[)" + square + ",5]}", true, 6, {4}, ""},
        {R"({"k":[)" + square + ",null]}", true, 6, {4}, ""},
        {R"({"k":[)" + square + R"(,[{"x":0,"y":0},{"x":"a","y":0}]]})", true, 6, {4},
         "Error: x parameter in json object is malformed, it should be a real number."},
        {R"({"k":[)" + square + R"(,[{"x":0,"y":0},3]]})", true, 6, {4}, "Warning: parameter is not a segment object."},
        // Stored as read: whether a contour can bound an area is not the reader's question.
        {R"({"k":[[]]})", false, 0, {0}, ""},
        {R"({"k":[)" + square + R"(,[{"x":0,"y":0},{"x":1000,"y":0},{"x":0,"y":0.0001}]]})", true, 0, {4, 3}, ""},
        {R"({"k":[[{"x":5,"y":5},{"x":5,"y":5}],[]]})", true, 0, {2, 0}, ""},
        {R"({"k":null})", false, 0, {}, ""},
        {R"({"k":null})", true, 6, {}, "Warning: k parameter is not a array."},
        {R"({"k":{"x":1}})", true, 6, {}, "Warning: k parameter is not a array."},
    };
    for (const auto& c : cases) {
        Out().Clear();
        Bim::PolygonList list;
        list.Push(GS::Array<Bim::BimPolySegment>());
        EXPECT_EQ(JsonGetPolygons(ParseJson(c.object), "k", &list, c.required).Code(), c.result) << c.object;
        ASSERT_EQ(list.GetSize(), c.contourSizes.size()) << c.object;
        for (UIndex k = 0; k < list.GetSize(); ++k) EXPECT_EQ(list[k].GetSize(), c.contourSizes[k]) << c.object;
        EXPECT_EQ(OnlyLine(), c.line) << c.object;
    }

    Bim::PolygonList list;
    ASSERT_EQ(JsonGetPolygons(ParseJson(R"({"k":[)" + square + "]}"), "k", &list, true), Status::OK);
    EXPECT_DOUBLE_EQ(list[0][2].x, 1.0);
    EXPECT_DOUBLE_EQ(list[0][2].y, 1.0);
    EXPECT_FALSE(list[0][2].isArc);
}

TEST_F(JsonReadersTest, Colors)
{
    const char kGreyLine[] = "Warning: k parameter is not a color object, default value will be used.";
    struct {
        const char* object;
        Int32 result;
        double red, green, blue;
        const char* line;
    } cases[] = {
        {R"({"k":{"red":255,"green":0,"blue":51}})", 0, 1.0, 0.0, 0.2, ""},
        {R"({"k":{"red":300,"green":-1,"blue":0}})", 0, 1.1764705882352942, -0.00392156862745098, 0.0, ""},
        {R"({})", 0, 0.5, 0.5, 0.5, kGreyLine},
        {R"({"k":"red"})", 0, 0.5, 0.5, 0.5, kGreyLine},
        {R"({"k":{"red":51,"blue":51}})", 6, 0.2, 9, 9,
         "Error: green parameter in json object is malformed, it should be an integer."},
        {R"([1])", 6, 0.5, 0.5, 0.5, kGreyLine},
    };
    for (const auto& c : cases) {
        Out().Clear();
        double rgb[3] = {9, 9, 9};
        EXPECT_EQ(JsonGetColor(ParseJson(c.object), "k", rgb).Code(), c.result) << c.object;
        EXPECT_DOUBLE_EQ(rgb[0], c.red) << c.object;
        EXPECT_DOUBLE_EQ(rgb[1], c.green) << c.object;
        EXPECT_DOUBLE_EQ(rgb[2], c.blue) << c.object;
        EXPECT_EQ(OnlyLine(), c.line) << c.object;

        // The host colour record is read alike.
        Out().Clear();
        API_RGBColor color{9, 9, 9};
        EXPECT_EQ(JsonGetColor(ParseJson(c.object), "k", &color).Code(), c.result) << c.object;
        EXPECT_DOUBLE_EQ(color.f_red, c.red) << c.object;
        EXPECT_DOUBLE_EQ(color.f_green, c.green) << c.object;
        EXPECT_DOUBLE_EQ(color.f_blue, c.blue) << c.object;
    }
}

TEST_F(JsonReadersTest, ObjectArgumentOfAnotherKindGivesTheReadersLineAndNeverThrows)
{
    using Read = std::function<AddonResult(const Json::Value&)>;
    Int32 i = 0;
    Int16 sh = 0;
    double d = 0;
    bool b = false;
    API_AttributeIndex index = ACAPI_MakeAttributeIndex(0);
    GS::Guid guid;
    char text[16];
    GS::UniString uni;
    GS::Array<GS::UniString> urls;
    API_Coord3D c3{};
    Bim::PolygonList polygons;
    const struct {
        const char* what;
        Read read;
        const char* line;
    } readers[] = {
        {"int", [&](const Json::Value& o) { return JsonGetInt(o, "k", &i, false); }, kIntLine},
        {"short", [&](const Json::Value& o) { return JsonGetShort(o, "k", &sh, false); }, kIntLine},
        {"attribute index", [&](const Json::Value& o) { return JsonGetAttributeIndex(o, "k", &index, false); }, kIntLine},
        {"real", [&](const Json::Value& o) { return JsonGetReal(o, "k", &d, false); }, kRealLine},
        {"angle", [&](const Json::Value& o) { return JsonGetAngle(o, "k", &d, false); }, kRealLine},
        {"bool", [&](const Json::Value& o) { return JsonGetBool(o, "k", &b, false); }, kBoolLine},
        {"guid", [&](const Json::Value& o) { return JsonGetGuid(o, "k", &guid, false, false); },
         "Error: k parameter in json object is malformed, it should be guid."},
        {"c string", [&](const Json::Value& o) { return JsonGetCString(o, "k", text, sizeof text, false); }, kStringLine},
        {"uni string", [&](const Json::Value& o) { return JsonGetUniString(o, "k", &uni, false); }, kStringLine},
        {"url list", [&](const Json::Value& o) { return JsonGetUrlList(o, "k", &urls, false); }, kArrayLine},
        {"coord3d", [&](const Json::Value& o) { return JsonGetCoord3D(o, "k", &c3, false); },
         "Warning: k parameter is not a coord3d object."},
        {"polygons", [&](const Json::Value& o) { return JsonGetPolygons(o, "k", &polygons, false); },
         "Warning: k parameter is not a array."},
    };
    for (const char* object : {"[1]", "\"text\"", "7", "true"}) {
        for (const auto& r : readers) {
            Out().Clear();
            AddonResult result = Status::Unknown;
            EXPECT_NO_THROW(result = r.read(ParseJson(object))) << r.what << " " << object;
            EXPECT_EQ(result, Status::JsonFormat) << r.what << " " << object;
            EXPECT_EQ(OnlyLine(), r.line) << r.what << " " << object;
        }
    }
}

TEST_F(JsonReadersTest, LinesNameLongKeysWithinTheLineBuffer)
{
    const std::string key(600, 'q');
    Int32 target = 0;
    EXPECT_EQ(JsonGetInt(Json::Value(Json::objectValue), key.c_str(), &target, true), Status::JsonFormat);
    const std::string line = OnlyLine();
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.rfind("Error: qqq", 0), 0u);
}

TEST_F(JsonReadersTest, PercentSignsInKeysAreNotFormats)
{
    Int32 target = 0;
    EXPECT_EQ(JsonGetInt(Json::Value(Json::objectValue), "%s%n%d", &target, true), Status::JsonFormat);
    EXPECT_EQ(OnlyLine(), "Error: %s%n%d parameter in json object is malformed, it should be an integer.");
}

}  // namespace
