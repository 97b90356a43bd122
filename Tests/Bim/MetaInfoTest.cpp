// Meta information kept as custom properties of the add-on's group in the
// simulated host: round trips, definitions and their availability, failures.
#include "Bim/BimProperty/ClassificationWalk.hpp"
#include "Bim/BimProperty/MetaInfoProperties.hpp"
#include "Bim/BimProperty/PropertyHelpers.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "Sim/Classifications.hpp"
#include "Sim/Properties.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/LogText.hpp"

namespace {

class MetaInfoTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        // The remembered group outlives a single test. Without the reset, a test could start with
        // the GUID of a group that belonged to an earlier simulated project.
        PropertyHelpers::ResetCommonPropertyGroup();
        Sim::ClassificationStore& classes = Sim::GetClassifications();
        system = classes.AddSystem(GS::UniString("Sys", GS::CC_UTF8));
        // The tree is Sys with W below it and W.1 below W. A new definition is therefore expected
        // to be available for exactly these two items.
        walls = classes.AddItem(system, GS::UniString("W", GS::CC_UTF8));
        outer = classes.AddChildItem(walls, GS::UniString("W.1", GS::CC_UTF8));
        element = Elements().Create(API_WallID);
    }
    void TearDown() override
    {
        PropertyHelpers::ResetCommonPropertyGroup();
        AddonFixture::TearDown();
    }

    static Bim::BimMetaInfo Item(const char* name, UInt32 type, double d = 0, Int32 i = 0, const char* s = "")
    {
        Bim::BimMetaInfo m;
        m.name = GS::UniString(name, GS::CC_UTF8);
        m.valueType = type;
        m.doubleValue = d;
        m.integerValue = i;
        m.stringValue = GS::UniString(s, GS::CC_UTF8);
        return m;
    }
    static std::string Json(const Bim::MetaInfoList& list) { return WriteJson(MetaInfoListToJson(list)); }
    Bim::MetaInfoList Read(const API_Guid& guid)
    {
        Bim::MetaInfoList list;
        EXPECT_EQ(GetElementMetaInfo(guid, list), NoError);
        return list;
    }
    bool LogContains(const std::string& part) const { return LogText::Contains(part); }
    std::vector<const API_PropertyDefinition*> Definitions() { return Sim::GetProperties().ElementDefinitions(); }

    API_Guid system{}, walls{}, outer{}, element{};
};

// The blanks around the name are trimmed before the definition is created, so "  Fire rating " is
// stored and read back as "Fire rating".
TEST_F(MetaInfoTest, FirstItemCreatesTheGroupAndADefinitionAvailableEverywhere)
{
    EXPECT_EQ(Json(Read(element)), "[]\n");  // no group yet: an empty list, no error
    ASSERT_EQ(StoreMetaInfoProperties(element, {Item("  Fire rating ", 3, 0, 0, "EI30")}), NoError);

    ASSERT_EQ(Sim::GetProperties().Groups().size(), 1u);
    const API_PropertyGroup& group = Sim::GetProperties().Groups()[0];
    EXPECT_EQ(group.name, GS::UniString("Tolvane", GS::CC_UTF8));
    ASSERT_EQ(Definitions().size(), 1u);
    const API_PropertyDefinition& d = *Definitions()[0];
    EXPECT_EQ(d.name, GS::UniString("Fire rating", GS::CC_UTF8));
    EXPECT_EQ(d.groupGuid, group.guid);
    EXPECT_EQ(d.valueType, API_PropertyStringValueType);
    EXPECT_TRUE(d.canValueBeEditable);
    // The parent and its child are both listed, which takes a walk through the whole tree and not
    // just its top level.
    EXPECT_EQ(d.availability, (GS::Array<API_Guid>{walls, outer}));
    EXPECT_EQ(Json(Read(element)),
              R"([{"doubleValue":0.0,"integerValue":0,"name":"Fire rating","stringValue":"EI30","unitType":0,"valueType":3}])"
              "\n");
}

// Just the field that belongs to the type survives. The integer item is given 9.9 as its double as
// well, which reads back as 0.0, and the boolean given as 2 comes back as 1.
TEST_F(MetaInfoTest, ValuesOfEveryTypeRoundTrip)
{
    const Bim::MetaInfoList list = {Item("r", 1, 2.5), Item("i", 2, 9.9, 5), Item("s", 3, 0, 0, "x"),
                                    Item("b", 4, 0, 2)};
    ASSERT_EQ(StoreMetaInfoProperties(element, list), NoError);
    EXPECT_EQ(Json(Read(element)),
              R"([{"doubleValue":2.5,"integerValue":0,"name":"r","stringValue":"","unitType":0,"valueType":1},)"
              R"({"doubleValue":0.0,"integerValue":5,"name":"i","stringValue":"","unitType":0,"valueType":2},)"
              R"({"doubleValue":0.0,"integerValue":0,"name":"s","stringValue":"x","unitType":0,"valueType":3},)"
              R"({"doubleValue":0.0,"integerValue":1,"name":"b","stringValue":"","unitType":0,"valueType":4}])"
              "\n");
    // Looks past the add-on's own read at what the host holds. Index 1 is the item i, since
    // definitions are created in list order.
    const API_PropertyValue* stored = Sim::GetProperties().ElementValue(element, Definitions()[1]->guid);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->singleVariant.type, API_PropertyIntegerValueType);
    EXPECT_EQ(stored->singleVariant.intValue, 5);
}

TEST_F(MetaInfoTest, StoringReplacesTheElementsListAndReusesDefinitions)
{
    ASSERT_EQ(StoreMetaInfoProperties(element, {Item("A", 3, 0, 0, "a"), Item("B", 3, 0, 0, "b")}), NoError);
    ASSERT_EQ(StoreMetaInfoProperties(element, {Item("A", 3, 0, 0, "a2")}), NoError);
    const Bim::MetaInfoList read = Read(element);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_EQ(read[0].stringValue, GS::UniString("a2", GS::CC_UTF8));

    const API_Guid second = Elements().Create(API_WallID);
    ASSERT_EQ(SetMetaInfoProperties(second, {Item("A", 3, 0, 0, "other")}), NoError);
    EXPECT_EQ(Definitions().size(), 2u);
    EXPECT_EQ(Read(element)[0].stringValue, GS::UniString("a2", GS::CC_UTF8));

    // A later item of that name but another type goes to the existing definition, which the host refuses.
    ClearLog();
    EXPECT_EQ(SetMetaInfoProperties(second, {Item("A", 1, 3.5)}), NoError);
    EXPECT_TRUE(LogContains("Error: ACAPI_Element_SetProperty: 'A' #APIERR_BADPARS"));
    EXPECT_EQ(Definitions()[0]->valueType, API_PropertyStringValueType);
    EXPECT_EQ(Definitions().size(), 2u);
}

TEST_F(MetaInfoTest, AFailedItemIsLoggedTheRestIsWrittenAndNoItemFailsTheList)
{
    struct Case {
        const char* what;
        Bim::MetaInfoList list;
        const char* line;
        size_t written;
    } cases[] = {
        {"unknown type", {Item("u", 9), Item("ok", 3, 0, 0, "v")}, "Error: Invalid MetaInfo Type: 9", 1},
        {"type 0", {Item("z", 0), Item("ok", 3, 0, 0, "v")}, "Error: Invalid MetaInfo Type: 0", 1},
        {"blank name", {Item("  ", 3, 0, 0, "v"), Item("ok", 3, 0, 0, "v")}, "Error: MetaInfo without a name", 1},
    };
    for (const Case& c : cases) {
        ClearLog();
        const API_Guid e = Elements().Create(API_WallID);
        EXPECT_EQ(SetMetaInfoProperties(e, c.list), NoError) << c.what;
        EXPECT_TRUE(LogContains(c.line)) << c.what;
        EXPECT_EQ(Read(e).GetSize(), c.written) << c.what;
        for (const API_PropertyDefinition* d : Definitions()) {
            EXPECT_FALSE(d->name.IsEmpty()) << c.what;  // no nameless or typeless definition
            EXPECT_NE(d->valueType, API_PropertyUndefinedValueType) << c.what;
        }
    }

    ClearLog();
    Calls().FailOn("ACAPI_Element_SetProperty", APIERR_READONLY, 1);
    EXPECT_EQ(SetMetaInfoProperties(element, {Item("p", 3, 0, 0, "1"), Item("q", 3, 0, 0, "2")}), NoError);
    EXPECT_TRUE(LogContains("Error: ACAPI_Element_SetProperty: 'p' #APIERR_READONLY"));
    const Bim::MetaInfoList read = Read(element);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_EQ(read[0].name, GS::UniString("q", GS::CC_UTF8));

    Calls().FailOn("ACAPI_Element_SetProperties", APIERR_GENERAL);
    EXPECT_EQ(StoreMetaInfoProperties(element, {Item("p", 3, 0, 0, "3")}), APIERR_GENERAL);
    EXPECT_TRUE(LogContains("Error: ACAPI_Element_SetProperties: #APIERR_GENERAL"));
    EXPECT_EQ(Read(element)[0].name, GS::UniString("q", GS::CC_UTF8));  // nothing stored after the failed reset

    // Without the group no item can be written: that failure is the list's.
    PropertyHelpers::ResetCommonPropertyGroup();
    Calls().FailOn("ACAPI_Property_GetPropertyGroups", APIERR_GENERAL, 1);
    EXPECT_EQ(SetMetaInfoProperties(element, {Item("p", 3, 0, 0, "4")}), APIERR_GENERAL);
}

// A definition is made available for the classification items known when it is created. One added
// later is not covered, so an existing definition has to be extended when it is used again.
TEST_F(MetaInfoTest, DefinitionIsMadeAvailableForALaterClassification)
{
    ASSERT_EQ(SetMetaInfoProperties(element, {Item("Zone", 3, 0, 0, "A")}), NoError);
    // An item added after the definition, and an element classified by it.
    const API_Guid late = Sim::GetClassifications().AddItem(system, GS::UniString("L", GS::CC_UTF8));
    const API_Guid classified = Elements().Create(API_WallID);
    ASSERT_TRUE(Sim::GetClassifications().Classify(classified, late));
    // The element is classified by the new item, for which Zone is not available yet, so the read
    // finds nothing.
    EXPECT_EQ(Read(classified).GetSize(), 0u);

    ASSERT_EQ(SetMetaInfoProperties(classified, {Item("Zone", 3, 0, 0, "B")}), NoError);
    ASSERT_EQ(Definitions().size(), 1u);
    // The new item is appended to the two already there, and the existing definition is reused
    // instead of a second Zone being created.
    EXPECT_EQ(Definitions()[0]->availability, (GS::Array<API_Guid>{walls, outer, late}));
    const Bim::MetaInfoList read = Read(classified);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_EQ(read[0].stringValue, GS::UniString("B", GS::CC_UTF8));
}

// Both definitions have the name Note and the string type, so the group is all that tells them
// apart. A lookup by name alone would write into the other group.
TEST_F(MetaInfoTest, ADefinitionOfAnotherGroupIsNeverUsed)
{
    API_PropertyGroup other;
    other.guid = Sim::GetProperties().AddGroup([] {
        API_PropertyGroup g;
        g.name = GS::UniString("Other", GS::CC_UTF8);
        return g;
    }());
    API_PropertyDefinition foreign = Sim::MakePropertyDefinition(GS::UniString("Note", GS::CC_UTF8),
                                                                API_PropertyStringValueType);
    foreign.groupGuid = other.guid;
    const API_Guid foreignGuid = Sim::GetProperties().AddElementDefinition(foreign);

    ASSERT_EQ(SetMetaInfoProperties(element, {Item("Note", 3, 0, 0, "ours")}), NoError);
    EXPECT_EQ(Sim::GetProperties().ElementValue(element, foreignGuid), nullptr);
    // The foreign definition was added first and sits at 0; the one created for the item follows
    // at 1.
    ASSERT_EQ(Definitions().size(), 2u);
    EXPECT_NE(Definitions()[1]->groupGuid, other.guid);
    const Bim::MetaInfoList read = Read(element);
    ASSERT_EQ(read.GetSize(), 1u);
    EXPECT_EQ(read[0].stringValue, GS::UniString("ours", GS::CC_UTF8));
}

TEST_F(MetaInfoTest, ClassificationWalkIsDepthFirstAndReturnsItsError)
{
    const API_Guid second = Sim::GetClassifications().AddItem(system, GS::UniString("X", GS::CC_UTF8));
    const API_Guid deep = Sim::GetClassifications().AddChildItem(outer, GS::UniString("W.1.a", GS::CC_UTF8));
    GS::Array<API_ClassificationItem> items;
    ASSERT_EQ(Bim::GetAllClassificationItems(items), NoError);
    ASSERT_EQ(items.GetSize(), 4u);
    EXPECT_EQ(items[0].guid, walls);
    EXPECT_EQ(items[1].guid, outer);
    EXPECT_EQ(items[2].guid, deep);
    EXPECT_EQ(items[3].guid, second);

    Calls().FailOn("ACAPI_Classification_GetClassificationItemChildren", APIERR_BADCLASSIFICATION, 2);
    EXPECT_NO_THROW(EXPECT_EQ(SetMetaInfoProperties(element, {Item("n", 3, 0, 0, "v")}), NoError));
    EXPECT_TRUE(LogContains("Error: ACAPI_Classification_GetClassificationItemChildren(item.guid, directChildren) "
                            "returned with APIERR_BADCLASSIFICATION. At: ClassificationWalk.cpp:"));
    EXPECT_TRUE(Definitions().empty());
    EXPECT_TRUE(Out().alerts.empty());
}

// Follows one group through its lookups: absent, failing to be listed, failing to be created,
// created, then found by GUID or by name. The steps build on each other, so their order matters.
TEST_F(MetaInfoTest, GroupLookupRules)
{
    API_PropertyGroup group;
    ASSERT_EQ(PropertyHelpers::GetCommonPropertyGroup(group, false), NoError);  // absent, creation off
    // An absent group is no error when creation is off. The caller has to recognise it by the null
    // GUID.
    EXPECT_TRUE(APIGuid2GSGuid(group.guid).IsNull());
    EXPECT_TRUE(Sim::GetProperties().Groups().empty());

    Calls().FailOn("ACAPI_Property_GetPropertyGroups", APIERR_GENERAL, 1);
    EXPECT_EQ(PropertyHelpers::GetCommonPropertyGroup(group, true), APIERR_GENERAL);
    Calls().FailOn("ACAPI_Property_CreatePropertyGroup", APIERR_NOACCESSRIGHT, 1);
    // Creation fails after the listing has succeeded, and its own error is returned. The next call
    // then creates the group, so the two failures leave nothing that blocks a later attempt.
    EXPECT_EQ(PropertyHelpers::GetCommonPropertyGroup(group, true), APIERR_NOACCESSRIGHT);
    ASSERT_EQ(PropertyHelpers::GetCommonPropertyGroup(group, true), NoError);
    const API_Guid made = group.guid;
    EXPECT_FALSE(APIGuid2GSGuid(made).IsNull());

    // Known by GUID; another host error is returned, never a stale group.
    Calls().FailOn("ACAPI_Property_GetPropertyGroup", APIERR_GENERAL, 1);
    EXPECT_EQ(PropertyHelpers::GetCommonPropertyGroup(group, false), APIERR_GENERAL);
    Bim::MetaInfoList list;
    // The previous fault was used up by the lookup above, so it is set again to show that reading
    // an element logs the same error and passes it on.
    Calls().FailOn("ACAPI_Property_GetPropertyGroup", APIERR_GENERAL, 1);
    EXPECT_EQ(GetElementMetaInfo(element, list), APIERR_GENERAL);
    EXPECT_TRUE(LogContains("Error: PropertyHelpers::GetCommonPropertyGroup: #APIERR_GENERAL"));

    // APIERR_BADID: found again by name.
    Calls().FailOn("ACAPI_Property_GetPropertyGroup", APIERR_BADID, 1);
    // A fresh record, so the GUID compared below must come from the lookup and not from the
    // earlier result.
    API_PropertyGroup again;
    ASSERT_EQ(PropertyHelpers::GetCommonPropertyGroup(again, false), NoError);
    EXPECT_EQ(again.guid, made);

    // A record forgotten (a new add-on session) finds the project's group by name.
    PropertyHelpers::ResetCommonPropertyGroup();
    ASSERT_EQ(PropertyHelpers::GetCommonPropertyGroup(again, true), NoError);
    EXPECT_EQ(again.guid, made);
    // After the failures, the lookup by name and the reset there is still one group, so none of
    // these paths created a duplicate.
    EXPECT_EQ(Sim::GetProperties().Groups().size(), 1u);
}

TEST_F(MetaInfoTest, HostErrorsOfTheReadAreLoggedAndReturned)
{
    // Something must be stored first. An element without meta information also reads as an empty
    // list, but with NoError, and the empty lists below should come from the failures.
    ASSERT_EQ(SetMetaInfoProperties(element, {Item("n", 3, 0, 0, "v")}), NoError);
    struct Case {
        const char* call;
        const char* line;
    } cases[] = {
        {"ACAPI_Element_GetPropertyDefinitions", "Error: ACAPI_Element_GetPropertyDefinitions: #APIERR_BADID"},
        {"ACAPI_Element_GetProperties", "Error: ACAPI_Element_GetProperties: #APIERR_BADID"},
    };
    for (const Case& c : cases) {
        ClearLog();
        Calls().FailForElement(c.call, element, APIERR_BADID);
        Bim::MetaInfoList list;
        EXPECT_EQ(GetElementMetaInfo(element, list), APIERR_BADID) << c.call;
        EXPECT_TRUE(list.IsEmpty()) << c.call;
        EXPECT_TRUE(LogContains(c.line)) << c.call;
        // Without this the fault on the definitions call would stay and stop the second case
        // before it reaches ACAPI_Element_GetProperties.
        Calls().ClearFaults();
    }
}

TEST_F(MetaInfoTest, JsonItemsNeedAllSixKeys)
{
    struct Case {
        const char* item;
        Int32 result;
    } cases[] = {
        {R"({"name":"n","valueType":3,"unitType":0,"doubleValue":0.5,"integerValue":1,"stringValue":"s"})", 0},
        {R"({"name":"n","valueType":3,"doubleValue":0.5,"integerValue":1,"stringValue":"s"})", 6},
        {R"({"name":"n","valueType":3,"unitType":0,"doubleValue":0.5,"integerValue":1})", 6},
        {R"({"name":"n","valueType":"3","unitType":0,"doubleValue":0.5,"integerValue":1,"stringValue":"s"})", 6},
        {R"({"valueType":3,"unitType":0,"doubleValue":0.5,"integerValue":1,"stringValue":"s"})", 6},
        {R"([])", 6},
    };
    for (const Case& c : cases) {
        Bim::BimMetaInfo m;
        EXPECT_EQ(m.FromJson(ParseJson(c.item, false)).Code(), c.result) << c.item;
    }
    Bim::BimMetaInfo m;
    ASSERT_EQ(m.FromJson(ParseJson(cases[0].item, false)), Status::OK);
    Json::Value back;
    m.ToJson(back);
    EXPECT_EQ(WriteJson(back),
              R"({"doubleValue":0.5,"integerValue":1,"name":"n","stringValue":"s","unitType":0,"valueType":3})" "\n");
}

}  // namespace
