// Element lists with filter bits, a wall's openings in its memo, and the selection.
#include "Support/ModelFixture.hpp"

#include "GS/MemoryHandle.hpp"
#include "GS/TypedHandles.hpp"
#include "Sim/Attributes.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/LayerState.hpp"

#include <gtest/gtest.h>

namespace {

// Copies the host's array into a vector so that tests can compare it with a plain list of guids,
// order included. The expected code is checked here; after an error the caller still gets whatever
// the list holds, which must be nothing.
std::vector<API_Guid> List(API_ElemTypeID type, UInt32 filter, GSErrCode expected = NoError)
{
    API_ElemType elemType{type, 0, APINULLGuid};
    GS::Array<API_Guid> list;
    EXPECT_EQ(Sim::Current().Table().ACAPI_Element_GetElemList(&elemType, &list, filter, &APINULLGuid), expected);
    std::vector<API_Guid> out;
    for (UIndex i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
    return out;
}

// Four walls lie on layers of three kinds: plain, hidden and locked. Each filter must drop the
// right ones and keep the rest in creation order.
TEST(ElementList, ByTypeInCreationOrderWithTheLayerFilters)
{
    Sim::Host host(26);
    const Int32 hiddenLayer = Sim::GetAttributes().AddLayer(u"Hidden");
    const Int32 lockedLayer = Sim::GetAttributes().AddLayer(u"Locked");
    const API_Guid plain = ModelFixture::AddWall({0, 0}, {1, 0});
    const API_Guid hidden = ModelFixture::AddWall({0, 1}, {1, 1});
    const API_Guid locked = ModelFixture::AddWall({0, 2}, {1, 2});
    const API_Guid upper = ModelFixture::AddWall({0, 3}, {1, 3});
    Sim::GetElements().Find(hidden)->record.header.layer = hiddenLayer;
    Sim::GetElements().Find(locked)->record.header.layer = lockedLayer;
    // The first flag hides the layer and the second locks it, so the two calls differ only in
    // which one is true.
    ASSERT_TRUE(Sim::SetLayerFlags(hiddenLayer, true, false));
    ASSERT_TRUE(Sim::SetLayerFlags(lockedLayer, false, true));
    // A slab among the walls shows that the lists are sorted out by type. It is also the fifth
    // element counted below.
    ModelFixture::AddSlab({ModelFixture::Rectangle(0, 0, 1, 1)});

    // The locked wall is visible but not editable, so only APIFilt_IsEditable drops it. The hidden
    // wall fails both filters, which is why combining them gives the same list as
    // APIFilt_IsEditable alone.
    const struct {
        UInt32 filter;
        std::vector<API_Guid> expected;
    } cases[] = {
        {0, {plain, hidden, locked, upper}},
        {APIFilt_IsInStructureDisplay, {plain, hidden, locked, upper}},
        {APIFilt_OnVisLayer, {plain, locked, upper}},
        {APIFilt_IsEditable, {plain, upper}},
        {APIFilt_IsEditable | APIFilt_OnVisLayer, {plain, upper}},
    };
    for (const auto& c : cases) EXPECT_EQ(List(API_WallID, c.filter), c.expected) << c.filter;

    // This type selects elements of every type: four walls and one slab. A known type without
    // elements gives an empty list and no error, unlike the unknown type 77.
    EXPECT_EQ(List(API_ZombieElemID, 0).size(), 5u);
    EXPECT_TRUE(List(API_RoofID, 0).empty());
    EXPECT_TRUE(List(static_cast<API_ElemTypeID>(77), 0, APIERR_BADELEMENTTYPE).empty());
    host.GetCalls().FailOn("ACAPI_Element_GetElemList", APIERR_MEMFULL, 1);
    EXPECT_TRUE(List(API_WallID, 0, APIERR_MEMFULL).empty());
}

// The openings are added in the order door, window, door, and the memo must split them by type
// while keeping that order within each list.
TEST(ElementList, AWallsMemoListsItsWindowsAndDoors)
{
    Sim::Host host(27);
    const API_Guid wall = ModelFixture::AddWall({0, 0}, {8, 0});
    const API_Guid bare = ModelFixture::AddWall({0, 5}, {8, 5});
    const API_Guid door1 = ModelFixture::AddOpening(API_DoorID, wall, 1.0);
    const API_Guid window1 = ModelFixture::AddOpening(API_WindowID, wall, 3.0);
    const API_Guid door2 = ModelFixture::AddOpening(API_DoorID, wall, 6.0);
    EXPECT_TRUE(Sim::GetElements().Find(wall)->record.wall.hasDoor);
    EXPECT_TRUE(Sim::GetElements().Find(wall)->record.wall.hasWindow);
    EXPECT_FALSE(Sim::GetElements().Find(bare)->record.wall.hasDoor);

    API_ElementMemo memo{};
    ASSERT_EQ(host.Table().ACAPI_Element_GetMemo(&wall, &memo, 0xC0000), NoError);
    ASSERT_EQ(GS::HandleItemCount(memo.wallWindows), 1);
    ASSERT_EQ(GS::HandleItemCount(memo.wallDoors), 2);
    EXPECT_EQ((*memo.wallWindows)[0], window1);
    EXPECT_EQ((*memo.wallDoors)[0], door1);
    EXPECT_EQ((*memo.wallDoors)[1], door2);
    // Disposing also sets the handles back to null, so the same memo can be filled again by the
    // next call.
    ASSERT_EQ(host.Table().ACAPI_DisposeElemMemoHdls(&memo), NoError);
    EXPECT_EQ(memo.wallDoors, nullptr);

    ASSERT_EQ(host.Table().ACAPI_Element_GetMemo(&wall, &memo, APIMemoMask_WallDoors), NoError);
    // Only the doors were asked for, so the window handle stays null although the wall has a
    // window.
    EXPECT_EQ(memo.wallWindows, nullptr);
    EXPECT_EQ(GS::HandleItemCount(memo.wallDoors), 2);
    host.Table().ACAPI_DisposeElemMemoHdls(&memo);

    // Deleting the window clears the wall's flag.
    GS::Array<API_Guid> gone;
    gone.Push(window1);
    ASSERT_EQ(host.Table().ACAPI_Element_Delete(gone), NoError);
    EXPECT_FALSE(Sim::GetElements().Find(wall)->record.wall.hasWindow);
    ASSERT_EQ(host.Table().ACAPI_Element_GetMemo(&bare, &memo, 0xC0000), NoError);
    // A wall without openings gets null handles, not empty ones, so callers must test for null
    // before they read an item.
    EXPECT_EQ(memo.wallWindows, nullptr);
    EXPECT_EQ(memo.wallDoors, nullptr);
}

TEST(Selection, AnswersNoSelWhenEmptyAndListsTheSelectedInOrder)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    API_SelectionInfo info{};
    GS::Array<API_Neig> neigs;
    // An empty selection is reported as an error code, yet the info record is still filled in and
    // says API_SelEmpty.
    EXPECT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0), APIERR_NOSEL);
    EXPECT_EQ(info.typeID, API_SelEmpty);
    EXPECT_EQ(neigs.GetSize(), 0u);

    Sim::GetElements().Select({m.slab, m.door});
    ASSERT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0), NoError);
    EXPECT_EQ(info.typeID, API_SelElems);
    EXPECT_EQ(info.sel_nElem, 2);
    // Elements were selected without a marquee, so there is no coordinate handle to free.
    EXPECT_EQ(info.marquee.coords, nullptr);
    ASSERT_EQ(neigs.GetSize(), 2u);
    EXPECT_EQ(neigs[0].guid, m.slab);
    EXPECT_EQ(neigs[1].guid, m.door);

    // A changed element stays selected; a deleted one leaves the selection.
    API_Element door{};
    door.header.guid = m.door;
    ASSERT_EQ(host.Table().ACAPI_Element_Get(&door, 0), NoError);
    API_Element mask{};
    door.window.objLoc = 2.0;
    ACAPI_ELEMENT_MASK_SET(mask, window, objLoc);
    ASSERT_EQ(host.Table().ACAPI_Element_Change(&door, &mask, nullptr, 0, true), NoError);
    // The change keeps the element's guid, so the door keeps its place behind the slab.
    EXPECT_EQ(Sim::GetElements().Selection(), (std::vector<API_Guid>{m.slab, m.door}));
    GS::Array<API_Guid> gone;
    gone.Push(m.slab);
    ASSERT_EQ(host.Table().ACAPI_Element_Delete(gone), NoError);
    ASSERT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0), NoError);
    // The deletion removed the slab from the selection by itself; the count falls from 2 to 1
    // without a new Select call.
    EXPECT_EQ(info.sel_nElem, 1);
    EXPECT_EQ(host.Table().ACAPI_Selection_Get(nullptr, &neigs, true, true, 0), APIERR_BADPARS);
}

TEST(Selection, OnlyEditableLeavesOutHiddenAndLockedLayersAndTheMarqueeIsTheCallersHandle)
{
    Sim::Host host(27);
    const ModelFixture::SmallModel m = ModelFixture::BuildSmallModel();
    const Int32 hidden = Sim::GetAttributes().AddLayer(u"Hidden");
    const Int32 locked = Sim::GetAttributes().AddLayer(u"Locked");
    ASSERT_TRUE(Sim::SetLayerFlags(hidden, true, false));
    ASSERT_TRUE(Sim::SetLayerFlags(locked, false, true));
    Sim::GetElements().Find(m.slab)->record.header.layer = ACAPI_MakeAttributeIndex(hidden);
    Sim::GetElements().Find(m.door)->record.header.layer = ACAPI_MakeAttributeIndex(locked);
    const auto guids = [](const GS::Array<API_Neig>& neigs) {
        std::vector<API_Guid> out;
        for (const API_Neig& n : neigs) out.push_back(n.guid);
        return out;
    };
    API_SelectionInfo info{};
    GS::Array<API_Neig> neigs;
    Sim::GetElements().Select({m.slab, m.wall, m.door});
    ASSERT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, false, true, 0), NoError);
    EXPECT_EQ(guids(neigs), (std::vector<API_Guid>{m.slab, m.wall, m.door}));
    ASSERT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0), NoError);
    EXPECT_EQ(guids(neigs), (std::vector<API_Guid>{m.wall}));
    EXPECT_EQ(info.sel_nElem, 1);
    Sim::GetElements().Select({m.slab, m.door});
    EXPECT_EQ(host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0), APIERR_NOSEL);
    EXPECT_EQ(info.typeID, API_SelEmpty);
    EXPECT_EQ(neigs.GetSize(), 0u);

    // Each read hands over a new handle of the marquee's points, with or without elements.
    const std::vector<API_Coord> marquee = {{0, 0}, {2, 0}, {2, 1}, {0, 0}};
    Sim::GetElements().SetMarquee(marquee);
    for (const std::vector<API_Guid>& selection : {std::vector<API_Guid>{}, std::vector<API_Guid>{m.wall}}) {
        Sim::GetElements().Select(selection);
        const Int64 handles = BMGetLiveHandleCount();
        host.Table().ACAPI_Selection_Get(&info, &neigs, true, true, 0);
        ASSERT_NE(info.marquee.coords, nullptr);
        EXPECT_EQ(BMGetLiveHandleCount(), handles + 1);
        ASSERT_EQ(info.marquee.nCoords, 4);
        EXPECT_EQ((*info.marquee.coords)[2].x, 2.0);
        EXPECT_EQ((*info.marquee.coords)[2].y, 1.0);
        BMKillHandle(reinterpret_cast<GSHandle*>(&info.marquee.coords));
        EXPECT_EQ(BMGetLiveHandleCount(), handles);
    }
}

}  // namespace
