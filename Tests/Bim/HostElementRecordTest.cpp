// The record of a host element: its kind, its stored bimId and its meta
// information, read from the simulated host and written back to it.
#include "Bim/BimElements.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/BimIdUserData.hpp"

#include <cstring>
#include <vector>

namespace {

class HostElementRecordTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        element = Elements().Create(API_WallID);
    }
    API_Elem_Head Head() { return Elements().Find(element)->record.header; }
    void Store(const GS::Guid& bimId) { Elements().Find(element)->userData = BimIdUserData(bimId); }
    API_Guid element;
};

// The value type says which of the three values counts: in this file 1 goes with the double, 2
// with the integer and 3 with the text. The other two are passed as zero or empty.
Bim::BimMetaInfo Item(const char* name, UInt32 valueType, Int32 integerValue, double doubleValue, const char* text)
{
    Bim::BimMetaInfo item;
    item.name = GS::UniString(name);
    item.valueType = valueType;
    item.integerValue = integerValue;
    item.doubleValue = doubleValue;
    item.stringValue = GS::UniString(text);
    return item;
}

// Keeps the order of the list, so comparing the result checks the count and the order as well as
// the names.
std::vector<std::string> Names(const Bim::MetaInfoList& list)
{
    std::vector<std::string> names;
    for (const auto& item : list) names.push_back(item.name.ToCStr(GS::CC_UTF8));
    return names;
}

TEST_F(HostElementRecordTest, RecordOfAHostElement)
{
    struct Case {
        API_ElemTypeID type;
        UInt32 kind;
    };
    // Doors and windows share kind 4, objects and lamps kind 5. The shell has kind 0, yet its guid
    // must be taken over like that of the others.
    const Case cases[] = {{API_WallID, 1},   {API_SlabID, 2},   {API_RoofID, 3},  {API_WindowID, 4},
                          {API_DoorID, 4},   {API_ObjectID, 5}, {API_LampID, 5},  {API_ShellID, 0}};
    for (const Case& c : cases) {
        const API_Guid guid = Elements().Create(c.type);
        const API_Elem_Head head = Elements().Find(guid)->record.header;
        // Building the record must leave the host alone: the bimId stays null, and the element
        // still has no user data afterwards.
        Bim::BimElement fresh(head);
        EXPECT_EQ(fresh.GetKind(), c.kind) << c.type;
        EXPECT_EQ(fresh.GetApiGuid(), guid);
        EXPECT_TRUE(fresh.GetBimId().IsNull());  // none generated
        EXPECT_FALSE(Elements().Find(guid)->userData.present);
        EXPECT_TRUE(fresh.GetSourceJson().isNull());
        EXPECT_FALSE(fresh.IsComplete());
    }
    const GS::Guid known = GS::Guid::Generate();
    Store(known);
    Bim::BimElement stored(Head());
    EXPECT_EQ(stored.GetBimId(), known);
    EXPECT_EQ(stored.GetBimIdState(), 2u);
}

TEST_F(HostElementRecordTest, MetaInfoWrittenStoredAndReadBack)
{
    Bim::BimElementWall wall;
    wall.head = Head();
    wall.SetMetaInfoList(Bim::MetaInfoList{Item("fire rating", 3, 0, 0.0, "EI30"), Item("storeys", 2, 4, 0.0, ""),
                                           Item("u-value", 1, 0, 1.25, "")});
    ASSERT_EQ(wall.WriteMetaInfo(), NoError) << Out().ReportText();
    Bim::BimElement read(Head());
    ASSERT_EQ(read.GetMetaInfoList().GetSize(), 3u);
    // Items are found by name because the test does not fix the order in which the host returns
    // them. An entry that stays null means a missing item, and the assertion below stops the test
    // before it is dereferenced.
    const Bim::BimMetaInfo* byName[3] = {};
    for (const auto& item : read.GetMetaInfoList()) {
        if (item.name == GS::UniString("fire rating")) byName[0] = &item;
        if (item.name == GS::UniString("storeys")) byName[1] = &item;
        if (item.name == GS::UniString("u-value")) byName[2] = &item;
    }
    ASSERT_TRUE(byName[0] && byName[1] && byName[2]);
    EXPECT_EQ(byName[0]->stringValue.ToCStr(GS::CC_UTF8), "EI30");
    EXPECT_EQ(byName[1]->integerValue, 4);
    EXPECT_DOUBLE_EQ(byName[2]->doubleValue, 1.25);

    // Storing replaces the group's values: only the given items stay.
    wall.SetMetaInfoList(Bim::MetaInfoList{Item("storeys", 2, 5, 0.0, "")});
    ASSERT_EQ(wall.StoreMetaInfo(), NoError);
    Bim::BimElement stored(Head());
    EXPECT_EQ(Names(stored.GetMetaInfoList()), std::vector<std::string>{"storeys"});
    // The earlier write stored 4 under the same name, so 5 shows that the value was replaced and
    // not left over.
    EXPECT_EQ(stored.GetMetaInfoList()[0].integerValue, 5);
}

}  // namespace
