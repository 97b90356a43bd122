// GET-META and SET-META through the dispatcher: one and several selected
// elements, none, an element without a bimId, bad items and failures of the
// property store.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Support/ExportFixture.hpp"
#include "Support/JsonEquivalent.hpp"

namespace {

// Answer of both verbs to an unusable selection, sent with status 7. The reply does not tell the
// cases apart; for GET-META the alert text does.
const char kElementListError[] = R"({"status":"ERR","message":"element list error"})";

// Starts each test with a small model in which the wall and the slab have a bimId and the door has
// none. The door thus stands for an element the add-on has not marked yet.
class MetaCommandsTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // The model has to exist before the ids are stored, since its element GUIDs are the keys.
        m = BuildLibraryModel();
        // Fixed ids, so that a reply can be compared with literal text; generated ones would
        // differ from run to run.
        StoreBimId(m.wall, "0B000000-0000-4000-8000-000000000001");
        StoreBimId(m.slab, "0B000000-0000-4000-8000-000000000002");
    }
    // The element's meta information as GET-META answers it.
    Json::Value MetaOf(const API_Guid& element)
    {
        // Replaces the current selection. A test that goes on with other elements has to select
        // them again after calling MetaOf.
        Elements().Select({element});
        Json::Value reply = ParseJson(Request(R"({"verb":"GET-META"})"), false);
        return reply["metaInfo"];
    }
    // Inserts the items unchanged and unchecked, which lets a test send an object or an incomplete
    // item in place of a proper list.
    static std::string SetMetaRequest(const char* items)
    {
        return std::string(R"({"verb":"SET-META","metaInfo":)") + items + "}";
    }
    ModelFixture::SmallModel m;
};

// Serves both as the request and, parsed, as the expected answer. Each item carries all six
// members, even where a value is just 0 or empty, because an item lacking one of them can be
// refused as a format error.
const char kTwoItems[] =
    R"([{"name":"fire rating","valueType":3,"unitType":0,"integerValue":0,"doubleValue":0.0,"stringValue":"EI30"},)"
    R"({"name":"storeys","valueType":2,"unitType":0,"integerValue":4,"doubleValue":0.0,"stringValue":""}])";

// Compares the raw text instead of parsed JSON, so that member order and the closing line feed are
// checked too.
TEST_F(MetaCommandsTest, GetMetaAnswersTheSelectedElementsDocument)
{
    Elements().Select({m.wall});
    unsigned status = 99;
    const std::string reply = Request(R"({"verb":"GET-META"})", &status);
    ASSERT_EQ(status, 0u) << reply;
    EXPECT_EQ(reply.back(), '\n');
    // One line, members in ascending order of their names.
    EXPECT_EQ(reply.substr(0, reply.find("\"timestamp\"")),
              R"({"bimId":"0B000000-0000-4000-8000-000000000001","metaInfo":[],)"
              R"("plainIntelligentObject":{"lang":"en","platform":"archicad","version":"2.03"},)");
    // The text before the timestamp was compared exactly. The timestamp itself changes with the
    // time, so only what follows it is searched for: the leading quote is the one that ends the
    // timestamp, and verb must be the last member.
    EXPECT_NE(reply.find(R"(","verb":"GET-META"})"), std::string::npos) << reply;
    EXPECT_TRUE(Out().textWindows.empty());
}

// All three cases share one reply and status and differ in the alert. The door's refusal has a
// side effect as well: it gets an id, and the same request then succeeds.
TEST_F(MetaCommandsTest, GetMetaRefusals)
{
    struct Case {
        const char* what;
        std::vector<API_Guid> selection;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"nothing selected", {}, {"Please select an element!"}},
        {"two selected", {m.wall, m.slab}, {"Please select only one element"}},
        {"no bimId yet", {m.door}, {"Selected Element is not valid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the alerts of earlier cases would still be in the list, which is compared
        // as a whole.
        Out().Clear();
        Elements().Select(c.selection);
        unsigned status = 0;
        EXPECT_EQ(Request(R"({"verb":"GET-META"})", &status), kElementListError);
        EXPECT_EQ(status, 7u);
        EXPECT_EQ(Out().alerts, c.alerts);
    }
    // The element without one got its bimId in its user data: the next GET-META answers.
    EXPECT_TRUE(Elements().Find(m.door)->userData.present);
    Elements().Select({m.door});
    unsigned status = 99;
    const Json::Value reply = ParseJson(Request(R"({"verb":"GET-META"})", &status), false);
    EXPECT_EQ(status, 0u);
    // The length of a GUID in text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(reply["bimId"].asString().size(), 36u);
}

TEST_F(MetaCommandsTest, SetMetaStoresOnEverySelectedElement)
{
    // The wall has a bimId already, the door gets one now; the column is passed over.
    const API_Guid column = Elements().Create(API_ColumnID);
    // The column stands in the middle on purpose for the check: passing over it must neither end
    // the loop before the door nor turn the status into an error.
    Elements().Select({m.wall, column, m.door});
    unsigned status = 99;
    EXPECT_EQ(Request(SetMetaRequest(kTwoItems), &status), "");
    EXPECT_EQ(status, 0u);
    const Json::Value expected = ParseJson(kTwoItems, false);
    EXPECT_TRUE(JsonEquivalent(MetaOf(m.wall), expected));
    EXPECT_TRUE(JsonEquivalent(MetaOf(m.door), expected));

    // A later list replaces the earlier one; a missing list returns every value to its default.
    Elements().Select({m.wall});
    EXPECT_EQ(Request(SetMetaRequest(
                  R"([{"name":"storeys","valueType":2,"unitType":0,"integerValue":5,"doubleValue":0.0,"stringValue":""}])")),
              "");
    // One item left means that "fire rating" is gone. A merge with the earlier list would have
    // kept two; "storeys" went from 4 to 5.
    EXPECT_EQ(MetaOf(m.wall).size(), 1u);
    EXPECT_EQ(MetaOf(m.wall)[0]["integerValue"].asInt(), 5);
    Elements().Select({m.wall, m.door});
    EXPECT_EQ(Request(R"({"verb":"SET-META"})"), "");
    // The member must still be there as an empty array. A null value, which a missing member would
    // give, does not compare equal.
    EXPECT_EQ(MetaOf(m.wall), Json::Value(Json::arrayValue));
    EXPECT_EQ(MetaOf(m.door), Json::Value(Json::arrayValue));
}

// A valid list is stored first, so that anything written by a refused request would show up as a
// difference at the end.
TEST_F(MetaCommandsTest, SetMetaBadItemsStoreNothing)
{
    Elements().Select({m.wall});
    ASSERT_EQ(Request(SetMetaRequest(kTwoItems)), "");
    struct Case {
        const char* what;
        const char* items;
        std::string reply;
        unsigned status;
    };
    // In the first row item "a" is complete and only "b" is faulty, yet "a" must not be stored
    // either. The row with status 7 has to stay last, because the loop empties the selection for
    // it and nothing selects the wall again for a following row.
    const Case cases[] = {
        {"second item without stringValue",
         R"([{"name":"a","valueType":3,"unitType":0,"integerValue":0,"doubleValue":0.0,"stringValue":"x"},)"
         R"({"name":"b","valueType":3,"unitType":0,"integerValue":0,"doubleValue":0.0}])",
         R"({"status":"ERR","message":"json format error"})", 6},
        {"an object with members", R"({"x":1})", R"({"status":"ERR","message":"unknown error"})", 9999},
        {"nothing selected", R"([])", kElementListError, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.status == 7) Elements().Select({});
        unsigned status = 0;
        EXPECT_EQ(Request(SetMetaRequest(c.items), &status), c.reply);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(Out().textWindows.empty());
    }
    // Works although the selection is empty by now, as MetaOf selects the wall itself.
    EXPECT_TRUE(JsonEquivalent(MetaOf(m.wall), ParseJson(kTwoItems, false)));
}

// Three different host calls fail with three different codes, and all are expected to give the
// same reply and status 10. The host's own code does not reach the caller.
TEST_F(MetaCommandsTest, PropertyStoreFailuresAnswerTheDatabaseError)
{
    struct Case {
        const char* call;
        GSErrCode error;
    };
    const Case cases[] = {
        {"ACAPI_Element_SetProperty", APIERR_READONLY},
        {"ACAPI_Element_SetProperties", APIERR_NOACCESSRIGHT},
        {"ACAPI_Property_CreatePropertyDefinition", APIERR_BADNAME},
    };
    Elements().Select({m.wall});
    ASSERT_EQ(Request(SetMetaRequest(kTwoItems)), "");  // definitions exist, values set
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Calls().FailOn(c.call, c.error);
        unsigned status = 0;
        // The definition call needs a name not used before. Both names in kTwoItems already have
        // their definitions from the request above, so that list would not reach the call that is
        // set to fail.
        const char* items = std::string(c.call) == "ACAPI_Property_CreatePropertyDefinition"
                                ? R"([{"name":"new one","valueType":1,"unitType":0,"integerValue":0,"doubleValue":2.5,"stringValue":""}])"
                                : kTwoItems;
        EXPECT_EQ(Request(SetMetaRequest(items), &status), R"({"status":"ERR","message":"element database error"})");
        EXPECT_EQ(status, 10u);
        // A fault left armed could fail the next row too, with the same reply, and hide whether
        // that row's own call was reached.
        Calls().ClearFaults();
    }
}

}  // namespace
