// Reading "objectInfo" and its parameter items from an exchange document.
#include "Bim/ObjectInfo.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"

namespace {

class ObjectInfoJsonTest : public AddonFixture {
protected:
    // Gives the tests a parsed document straight from a literal, so each table row can hold its
    // input as plain text.
    static Json::Value Parse(const std::string& text) { return ParseJson(text, false); }
};

TEST_F(ObjectInfoJsonTest, ItemValuesTakeTheirKindFromTheJsonType)
{
    struct Case {
        const char* item;
        Int32 result;
        UInt32 kind;
        UInt32 dimension;
        double number;
        std::vector<std::vector<double>> numbers;
        std::vector<std::vector<const char*>> texts;
    } cases[] = {
        {R"({"id":"p","value":true})", 0, 3, 0, 1.0, {}, {}},
        {R"({"id":"p","value":12})", 0, 4, 0, 12.0, {}, {}},
        {R"({"id":"p","value":12.0})", 0, 5, 0, 12.0, {}, {}},
        {R"({"id":"p","value":-2147483648})", 0, 4, 0, -2147483648.0, {}, {}},
        {R"({"id":"p","value":"oak"})", 0, 2, 0, 0.0, {}, {}},
        {R"({"id":"p","value":[1,2,3]})", 0, 4, 1, 0.0, {{1}, {2}, {3}}, {}},
        {R"({"id":"p","value":[[1,2],[3]]})", 0, 4, 1, 0.0, {{1, 2}, {3}}, {{}, {}}},
        {R"({"id":"p","value":[["a",1.5]]})", 0, 5, 1, 0.0, {{1.5}}, {{"a"}}},
        {R"({"id":"p","value":["a","b"]})", 0, 2, 1, 0.0, {}, {{"a"}, {"b"}}},
        {R"({"id":"p","value":[[false]]})", 0, 3, 1, 0.0, {{0}}, {{}}},
        // A peer may write a real without its fraction: one real cell makes the array real.
        {R"({"id":"p","value":[[1.5,2],[3]]})", 0, 5, 1, 0.0, {{1.5, 2}, {3}}, {{}, {}}},
        {R"({"id":"p","value":[0.5,true]})", 0, 5, 1, 0.0, {{0.5}, {1}}, {}},
        {R"({"id":"p"})", 14, 0, 0, 0.0, {}, {}},
        {R"({"id":"p","value":null})", 14, 0, 0, 0.0, {}, {}},
        {R"({"id":"p","value":{}})", 6, 0, 0, 0.0, {}, {}},
        {R"({"id":"p","value":[{}]})", 6, 0, 1, 0.0, {}, {}},
        {R"({"id":"p","value":[[null]]})", 6, 0, 1, 0.0, {}, {}},
        {R"({"id":"p","value":2147483648})", 6, 0, 0, 0.0, {}, {}},
        {R"({"id":"p","value":[[4294967296]]})", 6, 0, 1, 0.0, {}, {}},
        {R"({"value":1})", 6, 0, 0, 0.0, {}, {}},
        {R"([1])", 6, 0, 0, 0.0, {}, {}},
    };
    for (const Case& c : cases) {
        Bim::BimGdlParam p;
        EXPECT_EQ(p.FromJson(Parse(c.item)).Code(), c.result) << c.item;
        if (c.result != 0) continue;
        EXPECT_EQ(p.GetValueKind(), c.kind) << c.item;
        EXPECT_EQ(p.GetDimension(), c.dimension) << c.item;
        EXPECT_EQ(p.GetOrigin(), Bim::GdlValueOrigin::Incoming) << c.item;
        if (c.dimension == 0) {
            if (c.kind == 2) EXPECT_EQ(p.GetStringValue(), GS::UniString("oak", GS::CC_UTF8));
            else EXPECT_EQ(p.GetNumberValue(), c.number) << c.item;
            continue;
        }
        ASSERT_EQ(p.GetNumberArray().GetSize(), c.numbers.size()) << c.item;
        for (UIndex r = 0; r < c.numbers.size(); ++r) {
            ASSERT_EQ(p.GetNumberArray()[r].GetSize(), c.numbers[r].size()) << c.item;
            for (UIndex i = 0; i < c.numbers[r].size(); ++i) EXPECT_EQ(p.GetNumberArray()[r][i], c.numbers[r][i]);
        }
        ASSERT_EQ(p.GetStringArray().GetSize(), c.texts.size()) << c.item;
        for (UIndex r = 0; r < c.texts.size(); ++r) {
            ASSERT_EQ(p.GetStringArray()[r].GetSize(), c.texts[r].size()) << c.item;
            for (UIndex i = 0; i < c.texts[r].size(); ++i)
                EXPECT_EQ(p.GetStringArray()[r][i], GS::UniString(c.texts[r][i], GS::CC_UTF8));
        }
    }
}

TEST_F(ObjectInfoJsonTest, StrictAndLenientObjectInfo)
{
    const char* full = R"("name":"Door","downloadUrl":"u","downloadDependencies":[{"url":"d"}],
        "archicadId":"BBBBBBBB-1111-2222-3333-444444444444")";
    struct Case {
        std::string element;
        bool strict;
        Int32 result;
        UIndex params;
    } cases[] = {
        {"{}", false, 0, 0},
        {R"({"objectInfo":null})", false, 0, 0},
        {"{}", true, 6, 0},
        {R"({"objectInfo":5})", false, 6, 0},
        {R"({"objectInfo":{}})", true, 6, 0},
        {std::string(R"({"objectInfo":{)") + full + R"(,"attributeList":null}})", true, 0, 0},
        {std::string(R"({"objectInfo":{)") + full + R"(}})", true, 6, 0},
        {std::string(R"({"objectInfo":{)") + full + R"(,"attributeList":{}}})", true, 6, 0},
        {std::string(R"({"objectInfo":{)") + full + R"(,"attributeList":{}}})", false, 0, 0},
        {std::string(R"({"objectInfo":{)") + full + R"(,"attributeList":[5]}})", false, 6, 0},
        {std::string(R"({"objectInfo":{)") + full +
             R"(,"attributeList":[{"id":"a","value":1},{"id":"a","value":2},{"id":"b"}]}})",
         true, 0, 1},
        // No archicadId, or a null one, names the null GUID, strict or not.
        {R"({"objectInfo":{"name":"D","downloadUrl":"","downloadDependencies":[],"attributeList":[]}})", true, 0, 0},
        {R"({"objectInfo":{"name":"D","downloadUrl":"","downloadDependencies":[],"archicadId":null,"attributeList":[]}})",
         true, 0, 0},
        {R"({"objectInfo":{"archicadId":""}})", true, 6, 0},
        {R"({"objectInfo":{"archicadId":""}})", false, 6, 0},
        {R"({"objectInfo":{"archicadId":"no guid"}})", false, 6, 0},
        {R"({"objectInfo":{"attributeList":[{"id":"x","value":{}}]}})", false, 6, 0},
        {"[1]", false, 6, 0},
    };
    for (const Case& c : cases) {
        Bim::ObjectInfo info;
        EXPECT_EQ(info.FromJson(Parse(c.element), c.strict).Code(), c.result) << c.element << " strict " << c.strict;
        if (c.result == 0) {
            EXPECT_EQ(info.params.GetSize(), c.params) << c.element;
        }
    }

    // Fields and the first of two items of one name.
    Bim::ObjectInfo info;
    ASSERT_EQ(info.FromJson(Parse(cases[10].element), true), Status::OK);
    EXPECT_EQ(info.docuName, GS::UniString("Door", GS::CC_UTF8));
    EXPECT_EQ(info.downloadUrl, GS::UniString("u", GS::CC_UTF8));
    ASSERT_EQ(info.downloadDependencies.GetSize(), 1u);
    EXPECT_EQ(info.libPartGuid, GS::Guid("BBBBBBBB-1111-2222-3333-444444444444"));
    EXPECT_EQ(info.params.Get(GS::UniString("a", GS::CC_UTF8)).GetNumberValue(), 1.0);

    Bim::ObjectInfo noId;
    ASSERT_EQ(noId.FromJson(Parse(R"({"objectInfo":{"name":"x"}})"), false), Status::OK);
    EXPECT_TRUE(noId.libPartGuid.IsNull());
}

TEST_F(ObjectInfoJsonTest, ATableWithoutValuesIsWrittenAsNullAndReadBack)
{
    Bim::ObjectInfo info;
    Bim::BimGdlParam title;
    title.SetName(GS::UniString("t", GS::CC_UTF8));
    title.SetValueKind(Bim::kGdlKindNone);
    info.params.Add(title.GetName(), title);
    Json::Value element(Json::objectValue);
    info.ToJson(element["objectInfo"]);
    element["objectInfo"]["attributeList"] = GdlParamsToJson(info.params);
    EXPECT_TRUE(element["objectInfo"]["attributeList"].isNull());
    element["objectInfo"]["downloadUrl"] = "";
    element["objectInfo"]["archicadId"] = "BBBBBBBB-1111-2222-3333-444444444444";
    const Json::Value read = ParseJson(WriteJson(element), false);
    Bim::ObjectInfo strict;
    EXPECT_EQ(strict.FromJson(read, true), Status::OK);
    EXPECT_TRUE(strict.params.IsEmpty());
    Bim::ObjectInfo lenient;
    EXPECT_EQ(lenient.FromJson(read, false), Status::OK);

    // A parameter of unknown kind is logged and written with its id alone.
    Bim::GdlParamTable unknown;
    unknown.Add(GS::UniString("u", GS::CC_UTF8), Bim::BimGdlParam());
    const Json::Value list = GdlParamsToJson(unknown);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], Parse(R"({"id":""})"));
    EXPECT_GE(State().commandLog.GetSize(), 1u);
}

}  // namespace
