// The keys every element object has: "type", "bimId", "metaInfo", and the copy
// of the object that a record read from a document keeps.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/AddonFixture.hpp"

#include <string>

namespace {

// The same id as the literal in Element(), in the form ToString() gives, so parsed ids can be
// compared with it as text.
const char kBimId[] = "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9";

class ElementCommonJsonTest : public AddonFixture {};

// Builds an element with valid common keys. The extra text is pasted in before the closing brace,
// so it must begin with a comma, as in ', "metaInfo": []'; the type is not escaped.
Json::Value Element(const std::string& type, const char* extra = "")
{
    return ParseJson(std::string(R"({"type": ")") + type + R"(", "bimId": "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9")" +
                     extra + "}");
}

TEST_F(ElementCommonJsonTest, TypeNamesGiveHostTypeAndKindWhateverTheSection)
{
    struct Case {
        const char* type;
        Int32 result;
        API_ElemTypeID typeId;
        UInt32 kind;
    };
    const Case cases[] = {
        {"Wall", 0, API_WallID, 1},     {"wall", 0, API_WallID, 1},      {"Slab", 0, API_SlabID, 2},
        {"Floor", 0, API_SlabID, 2},    {"CEILING", 0, API_SlabID, 2},   {"Roof", 0, API_RoofID, 3},
        {"Window", 0, API_WindowID, 4}, {"door", 0, API_DoorID, 4},      {"Object", 0, API_ObjectID, 5},
        {"LAMP", 0, API_LampID, 5},     {"Column", 6, API_ZombieElemID, 0}, {"", 6, API_ZombieElemID, 0},
        {"Wall ", 6, API_ZombieElemID, 0},
    };
    for (const Case& c : cases) {
        // Read by the wall reader, as an element in "Walls" would be, not strictly.
        Bim::BimElementWall record;
        Out().Clear();
        EXPECT_EQ(record.FromJson(Element(c.type), false).Code(), c.result) << c.type;
        EXPECT_EQ(record.GetElemTypeId(), c.typeId) << c.type;
        EXPECT_EQ(record.GetKind(), c.result == 0 ? c.kind : 1u) << c.type;
        if (c.result != 0) {
            EXPECT_TRUE(Out().report.empty()) << c.type;  // an unknown name writes no line
        }
    }
}

TEST_F(ElementCommonJsonTest, TypeIsWrittenFromOurOwnTable)
{
    struct Case {
        API_ElemTypeID typeId;
        UInt32 kind;
        const char* name;
    };
    const Case cases[] = {
        {API_WallID, 1, "Wall"},         {API_SlabID, 2, "Slab"},     {API_RoofID, 3, "Roof"},
        {API_WindowID, 4, "Window"},     {API_DoorID, 4, "Door"},     {API_ObjectID, 5, "Object"},
        {API_LampID, 5, "Lamp"},         {API_ZombieElemID, 2, "Slab"}, {API_ZombieElemID, 5, "Object"},
        {API_ZombieElemID, 0, "Unknown"},
    };
    for (const Case& c : cases) {
        Bim::BimElement record(c.kind);
        record.head.typeID = c.typeId;
        Json::Value out;
        record.ToJson(out);
        EXPECT_EQ(out["type"].asString(), c.name);
        // Whatever the host calls the type, the add-on reads its own export.
        if (c.typeId != API_ZombieElemID) {
            Bim::BimElement back;
            out["bimId"] = kBimId;
            ASSERT_EQ(back.FromJson(out), Status::OK) << c.name;
            EXPECT_EQ(back.GetElemTypeId(), c.typeId);
            EXPECT_EQ(back.GetKind(), c.kind);
        }
    }
}

TEST_F(ElementCommonJsonTest, BimIdIsRequiredValidAndNotNull)
{
    struct Case {
        const char* member;  // the "bimId" member as JSON text, nullptr: absent
        Int32 result;
        const char* line;
    };
    const Case cases[] = {
        {"\"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9\"", 0, nullptr},
        {"\"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}\"", 0, nullptr},
        {nullptr, 6, "Error: bimId parameter in json object is malformed, it should be guid."},
        {"null", 6, "Error: bimId parameter in json object is malformed, it should be guid."},
        {"17", 6, "Error: bimId parameter in json object is malformed, it should be guid."},
        {"\"\"", 6, "Error: bimId parameter in json object is malformed, it should be valid guid."},
        {"\"not a guid\"", 6, "Error: bimId parameter in json object is malformed, it should be valid guid."},
        {"\"00000000-0000-0000-0000-000000000000\"", 6,
         "Error: bimId parameter in json object is malformed, it should be valid guid."},
    };
    for (const Case& c : cases) {
        Json::Value object = ParseJson(R"({"type": "Roof"})");
        if (c.member != nullptr) object["bimId"] = ParseJson(std::string("[") + c.member + "]")[0];
        Bim::BimElementRoof roof;
        Out().Clear();
        EXPECT_EQ(roof.FromJson(object, false).Code(), c.result) << (c.member ? c.member : "(absent)");
        if (c.result == 0) {
            EXPECT_EQ(roof.GetBimId().ToString(), kBimId);
        }
        if (c.line != nullptr) {
            EXPECT_TRUE(Out().ReportContains(c.line)) << Out().ReportText();
        }
    }
}

TEST_F(ElementCommonJsonTest, TypeIsRequiredText)
{
    const Json::Value noType = ParseJson(R"({"bimId": "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"})");
    Bim::BimElementSlab slab;
    EXPECT_EQ(slab.FromJson(noType, false), Status::JsonFormat);
    EXPECT_TRUE(Out().ReportContains("Error: type parameter in json object is malformed, it should be string."));
    Json::Value numeric = noType;
    numeric["type"] = 8;
    EXPECT_EQ(Bim::BimElementSlab().FromJson(numeric, false), Status::JsonFormat);
}

TEST_F(ElementCommonJsonTest, MetaInfoListShapes)
{
    struct Case {
        const char* extra;
        Int32 result;
        UIndex items;
    };
    const Case cases[] = {
        {"", 0, 0},
        {R"(, "metaInfo": null)", 0, 0},
        {R"(, "metaInfo": [])", 0, 0},
        {R"(, "metaInfo": {})", 6, 0},  // refused, never thrown
        {R"(, "metaInfo": {"name": "x"})", 6, 0},
        {R"(, "metaInfo": "x")", 6, 0},
        {R"(, "metaInfo": 3)", 6, 0},
        {R"(, "metaInfo": [7])", 6, 0},
    };
    for (const Case& c : cases) {
        Bim::BimElementObject record;
        EXPECT_EQ(record.FromJson(Element("Object", c.extra), false).Code(), c.result) << c.extra;
        EXPECT_EQ(record.GetMetaInfoList().GetSize(), c.items) << c.extra;
    }
}

TEST_F(ElementCommonJsonTest, MetaInfoItemsAreReadInOrderAndWrittenBack)
{
    const Json::Value object = Element("Door", R"(, "metaInfo": [
        {"name": "fire rating", "valueType": 3, "unitType": 0, "integerValue": 0, "doubleValue": 0,
         "stringValue": "EI30"},
        {"name": "u-value", "valueType": 1, "unitType": 4, "integerValue": 0, "doubleValue": 1.3,
         "stringValue": ""}])");
    Bim::BimElementOpening door;
    ASSERT_EQ(door.FromJson(object, false), Status::OK);
    const Bim::MetaInfoList& list = door.GetMetaInfoList();
    ASSERT_EQ(list.GetSize(), 2u);
    EXPECT_EQ(list[0].name.ToCStr(GS::CC_UTF8), "fire rating");
    EXPECT_EQ(list[0].stringValue.ToCStr(GS::CC_UTF8), "EI30");
    EXPECT_EQ(list[1].name.ToCStr(GS::CC_UTF8), "u-value");
    EXPECT_EQ(list[1].unitType, 4u);
    EXPECT_DOUBLE_EQ(list[1].doubleValue, 1.3);

    Json::Value out;
    door.BimElement::ToJson(out);
    ASSERT_TRUE(out["metaInfo"].isArray());
    ASSERT_EQ(out["metaInfo"].size(), 2u);
    EXPECT_EQ(out["metaInfo"][0]["name"].asString(), "fire rating");
    EXPECT_EQ(out["metaInfo"][1]["name"].asString(), "u-value");

    Bim::BimElement none(Bim::kWallKind);
    Json::Value empty;
    none.ToJson(empty);
    EXPECT_EQ(empty["metaInfo"], Json::Value(Json::arrayValue));  // [] when there are none
    EXPECT_EQ(empty["bimId"].asString(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(ElementCommonJsonTest, FailedReadsGive6AndKeepNoCopyOfTheObject)
{
    const Json::Value object = Element("Wall", R"(, "placementInfo": {"height": "tall"})");
    Bim::BimElementWall wall;
    EXPECT_EQ(wall.FromJson(object, true), Status::JsonFormat);
    EXPECT_TRUE(wall.GetSourceJson().isNull());

    // A failure of the common keys comes back as 6 whatever the inner reader said.
    Bim::BimElementWall noBimId;
    EXPECT_EQ(noBimId.FromJson(ParseJson(R"({"type": "Wall"})"), true), Status::JsonFormat);
    EXPECT_TRUE(noBimId.GetSourceJson().isNull());

    // An element that is not an object at all.
    Bim::BimElementWall number;
    EXPECT_EQ(number.FromJson(Json::Value(12), false), Status::JsonFormat);
}

}  // namespace
