// Element records against the simulated host: the bimId on the element's user
// data, the record of a host element, and deep copies.
#include "Bim/BimElements.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Support/AddonFixture.hpp"
#include "Support/BimIdUserData.hpp"

#include <cstring>
#include <vector>

namespace {

class ElementRecordsTest : public AddonFixture {
protected:
    void SetUp() override
    {
        AddonFixture::SetUp();
        element = Elements().Create(API_WallID);
    }
    API_Elem_Head Head() { return Elements().Find(element)->record.header; }
    Sim::ElementUserData& Stored() { return Elements().Find(element)->userData; }
    void Store(const GS::Guid& bimId, Int32 version = 1) { Stored() = BimIdUserData(bimId, version); }
    GS::Guid StoredGuid()
    {
        std::array<UInt8, 16> bytes{};
        if (Stored().data.size() == 16) std::memcpy(bytes.data(), Stored().data.data(), 16);
        GS::Guid g;
        g.SetBytes(bytes);
        return g;
    }
    Bim::BimElementWall Record()
    {
        Bim::BimElementWall wall;
        wall.head = Head();
        return wall;
    }
    API_Guid element;
};

TEST_F(ElementRecordsTest, LoadBimIdOutcomes)
{
    const GS::Guid known("A1A2A3A4-B1B2-4C1C-8D1D-E1E2E3E4E5E6");
    struct Case {
        const char* what;
        int stored;  // 0 none, 1 our record, 2 a record of version 2, 3 an empty block
        bool generate;
        GSErrCode failWrite;
        GSErrCode result;
        UInt32 state;
        bool bimIdIsKnown;
        bool bimIdIsNull;
        bool written;  // a new bimId is on the element afterwards
    };
    const Case cases[] = {
        {"stored, no generation", 1, false, NoError, NoError, 2, true, false, false},
        {"stored, generation asked", 1, true, NoError, NoError, 2, true, false, false},
        {"other version, generation asked", 2, true, NoError, NoError, 0, false, true, false},
        {"none, no generation", 0, false, NoError, NoError, 0, false, true, false},
        {"none, generated", 0, true, NoError, NoError, 1, false, false, true},
        {"none, write fails", 0, true, APIERR_READONLY, APIERR_READONLY, 0, false, true, false},
        {"empty block, generated", 3, true, NoError, NoError, 1, false, false, true},
    };
    for (const Case& c : cases) {
        Stored() = Sim::ElementUserData{};
        if (c.stored == 1) Store(known);
        if (c.stored == 2) Store(known, 2);
        if (c.stored == 3) Stored() = Sim::ElementUserData{true, kBimIdUserDataVersion, kBimIdUserDataSign, {}};
        const Sim::ElementUserData before = Stored();
        if (c.failWrite != NoError) Calls().FailOn("ACAPI_Element_SetUserData", c.failWrite);
        Bim::BimElementWall wall = Record();
        EXPECT_EQ(wall.LoadBimId(c.generate), c.result) << c.what;
        Calls().ClearFaults();
        EXPECT_EQ(wall.GetBimIdState(), c.state) << c.what;
        EXPECT_EQ(wall.GetBimId() == known, c.bimIdIsKnown) << c.what;
        EXPECT_EQ(wall.GetBimId().IsNull(), c.bimIdIsNull) << c.what;
        if (c.written) {
            EXPECT_EQ(Stored().version, 1) << c.what;
            EXPECT_EQ(StoredGuid(), wall.GetBimId()) << c.what;
        } else {
            EXPECT_EQ(Stored().data, before.data) << c.what;  // nothing generated over a record
            EXPECT_EQ(Stored().version, before.version) << c.what;
        }
    }
}

TEST_F(ElementRecordsTest, LoadOrCreateGivesOneBimIdAndKeepsIt)
{
    Bim::BimElementWall first = Record();
    ASSERT_EQ(first.LoadOrCreateBimId(), NoError);
    EXPECT_EQ(first.GetBimIdState(), 1u);
    // The second record is built anew from the head, so its bimId can only come from the element:
    // the state goes from 1 to 2 while the value stays the same.
    Bim::BimElementWall second = Record();
    ASSERT_EQ(second.LoadOrCreateBimId(), NoError);
    EXPECT_EQ(second.GetBimIdState(), 2u);
    EXPECT_EQ(second.GetBimId(), first.GetBimId());
}

TEST_F(ElementRecordsTest, AssignBimIdNamesTheNewElement)
{
    Bim::BimElementWall wall;
    wall.bimId = GS::Guid("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
    ASSERT_EQ(wall.AssignBimId(Head()), NoError);
    EXPECT_EQ(wall.GetApiGuid(), element);
    EXPECT_EQ(wall.GetBimIdState(), 1u);
    EXPECT_TRUE(wall.IsComplete());
    EXPECT_EQ(StoredGuid(), wall.GetBimId());

    const API_Guid other = Elements().Create(API_WallID);
    Bim::BimElementWall failing;
    failing.bimId = GS::Guid::Generate();
    // AssignBimId takes over the head first and writes the user data afterwards. When the write
    // fails, the head therefore names the new element, but the state stays 0, IsComplete is false
    // and the host element has no user data.
    Calls().FailOn("ACAPI_Element_SetUserData", APIERR_BADID);
    EXPECT_EQ(failing.AssignBimId(Elements().Find(other)->record.header), APIERR_BADID);
    EXPECT_EQ(failing.GetApiGuid(), other);  // the head already names the new element
    EXPECT_FALSE(failing.IsComplete());
    EXPECT_EQ(failing.GetBimIdState(), 0u);
    EXPECT_FALSE(Elements().Find(other)->userData.present);
}

TEST_F(ElementRecordsTest, CopiesAreDeep)
{
    Bim::BimElementSlab slab;
    slab.placement.polygonList.Push(GS::Array<Bim::BimPolySegment>{Bim::BimPolySegment()});
    slab.metaInfo.Push(Bim::BimMetaInfo());
    slab.sourceJson["k"] = 1;
    Bim::BimElementSlab slabCopy = slab;
    // The changes reach into the copy at several depths: a point inside a contour, a new contour,
    // a string inside an array entry and a JSON member. If any of these were shared, the checks on
    // the original below would see it.
    slabCopy.placement.polygonList[0][0].x = 5.0;
    slabCopy.placement.polygonList.Push(GS::Array<Bim::BimPolySegment>());
    slabCopy.metaInfo[0].name = GS::UniString("changed");
    slabCopy.sourceJson["k"] = 2;
    EXPECT_EQ(slab.placement.polygonList.GetSize(), 1u);
    EXPECT_DOUBLE_EQ(slab.placement.polygonList[0][0].x, 0.0);
    EXPECT_TRUE(slab.metaInfo[0].name.IsEmpty());
    EXPECT_EQ(slab.sourceJson["k"].asInt(), 1);

    Bim::BimElementWall wall;
    wall.placement.openings.Push(Bim::BimApiGuid{});
    Bim::BimElementWall wallCopy = wall;
    wallCopy.placement.openings[0].bimId = GS::Guid::Generate();
    wallCopy.placement.openings.Push(Bim::BimApiGuid{});
    EXPECT_EQ(wall.placement.openings.GetSize(), 1u);
    EXPECT_TRUE(wall.placement.openings[0].bimId.IsNull());

    Bim::BimElementOpening door;
    Bim::BimGdlParam width;
    width.SetName(GS::UniString("A"));
    width.SetNumber(0.9);
    door.placement.objectInfo.params.Add(width.GetName(), width);
    Bim::BimElementOpening doorCopy = door;
    // Get returns a reference to the parameter inside the copy's table, so SetNumber changes that
    // entry in place. The original must keep 0.9 and its single parameter.
    doorCopy.placement.objectInfo.params.Get(GS::UniString("A")).SetNumber(1.2);
    Bim::BimGdlParam height;
    height.SetName(GS::UniString("B"));
    doorCopy.placement.objectInfo.params.Add(height.GetName(), height);
    EXPECT_EQ(door.placement.objectInfo.params.GetSize(), 1u);
    EXPECT_DOUBLE_EQ(door.placement.objectInfo.params.Get(GS::UniString("A")).GetNumberValue(), 0.9);

    ElementArrays arrays;
    arrays.slabs.Push(slab);
    ElementArrays arraysCopy = arrays;
    arraysCopy.slabs[0].placement.polygonList.Clear();
    EXPECT_EQ(arrays.slabs[0].placement.polygonList.GetSize(), 1u);
}

}  // namespace
