#include "AttributeFixture.hpp"

namespace {

class PenColorsTest : public AttributeFixture {};

TEST_F(PenColorsTest, FindNearestPenByTable)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Int16, AttributeHandler::ColorAttrib>> pens;
        Int16 r, g, b;
        Int16 expected;
    };
    const Case cases[] = {
        {"empty table gives pen 0", {}, 10, 10, 10, 0},
        {"a distance below 8 ends the search", {{3, {100, 100, 105}}, {7, {100, 100, 100}}}, 100, 100, 100, 3},
        {"equal distances keep the lowest pen", {{2, {140, 100, 100}}, {5, {100, 140, 100}}}, 100, 100, 100, 2},
        {"the nearest wins", {{1, {0, 0, 0}}, {2, {200, 200, 200}}, {3, {120, 120, 120}}}, 130, 130, 130, 3},
        {"no distance below 9999", {{4, {30000, 30000, 30000}}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GS::HashTable<Int16, AttributeHandler::ColorAttrib> table;
        for (const auto& p : c.pens) table.Add(p.first, p.second);
        Int16 pen = -5;
        EXPECT_EQ(FindNearestPen(table, c.r, c.g, c.b, &pen), Status::OK) << c.what;
        EXPECT_EQ(pen, c.expected) << c.what;
    }
}

TEST_F(PenColorsTest, ReadPenColorsSkipsDeletedPensAndStopsOnOtherErrors)
{
    Store().AddPen(0.5, 0.25, 1.0);
    Store().AddPen(0.0, 0.0, 0.0);
    Store().AddPen(1.0, 1.0, 1.0);
    Store().Pens().Delete(2);
    ASSERT_EQ(handler.ReadPenColors(), Status::OK);
    EXPECT_EQ(handler.penColors.GetSize(), 2u);
    EXPECT_FALSE(handler.penColors.ContainsKey(2));
    const AttributeHandler::ColorAttrib& c = handler.penColors.Get(1);
    EXPECT_EQ(c.red, 127);
    EXPECT_EQ(c.green, 63);
    EXPECT_EQ(c.blue, 255);

    AttributeHandler other;
    Calls().FailOn("ACAPI_Attribute_Get", APIERR_MEMFULL, 2);
    EXPECT_EQ(other.ReadPenColors(), Status::Attribute);
    EXPECT_TRUE(Out().ReportContains("Error: Pen Color Attribute is not accessable."));
    EXPECT_EQ(other.penColors.GetSize(), 1u);
}

TEST_F(PenColorsTest, PenColorObjects)
{
    Store().AddPen(0.5, 0.25, 1.0);
    Json::Value c(Json::objectValue);
    ASSERT_EQ(GetPenColorJSON(handler, 0, c), Status::OK);
    EXPECT_EQ(WriteJson(c), "{\"blue\":255,\"green\":255,\"red\":255,\"type\":\"TRANSPARENT\"}\n");
    ASSERT_EQ(GetPenColorJSON(handler, -1, c), Status::OK);
    EXPECT_EQ(c["type"].asString(), "WINDOWBACKGROUND");
    EXPECT_EQ(Calls().Count("ACAPI_Attribute_Get"), 0);
    ASSERT_EQ(GetPenColorJSON(handler, 1, c), Status::OK);
    EXPECT_EQ(WriteJson(c), "{\"blue\":255,\"green\":63,\"red\":127,\"type\":\"NORMAL\"}\n");
    Json::Value missing(Json::objectValue);
    EXPECT_EQ(GetPenColorJSON(handler, 9, missing), Status::Attribute);
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(LogContains("Error: ACAPI_Attribute_Get: 'GetPenColorJSON' #9 #APIERR_BADINDEX"));
}

TEST_F(PenColorsTest, PenFromColorObject)
{
    handler.penColors.Add(1, {0, 0, 0});
    handler.penColors.Add(2, {255, 0, 0});
    struct Case {
        const char* json;
        Int32 result;
        Int16 pen;
    };
    const Case cases[] = {
        {R"({"c":{"type":"TRANSPARENT"}})", 0, 0},
        {R"({"c":{"type":"WINDOWBACKGROUND"}})", 0, -1},
        {R"({"c":{"red":250,"green":3,"blue":0}})", 0, 2},
        {R"({"c":{"type":"transparent","red":0,"green":0,"blue":1}})", 0, 1},
        {R"({"c":{"type":"transparent"}})", 6, 77},
        {R"({"c":{"red":250,"green":"x","blue":0}})", 6, 77},
        {R"({"c":[1,2,3]})", 6, 77},
        {R"({})", 6, 77},
    };
    for (const Case& c : cases) {
        Int16 pen = 77;
        EXPECT_EQ(ReadPenFromColorJSON(handler, Parse(c.json), "c", &pen).Code(), c.result) << c.json;
        EXPECT_EQ(pen, c.pen) << c.json;
    }
    EXPECT_TRUE(Out().ReportContains("Error: c parameter in json is malformed, it should be an object with RGB codes."));
}

}  // namespace
