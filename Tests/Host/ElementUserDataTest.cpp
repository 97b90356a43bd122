// The simulated host keeps user data per element and copies it with a user copy.
#include "Sim/Elements.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/LayerState.hpp"

#include "GS/MemoryHandle.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Data is set on one wall, which is then copied. Both must return the same four bytes, while the
// slab, which was given none, answers APIERR_NOUSERDATA.
TEST(ElementUserData, KeptPerElementAndCopiedWithTheElement)
{
    Sim::Host host(27);
    Sim::ElementStore& store = Sim::GetElements();
    API_Guid wall = store.Create(API_WallID);
    API_Guid slab = store.Create(API_SlabID);
    // A copy of the head, used for the calls on the wall to the end of the test.
    API_Elem_Head head = store.Find(wall)->record.header;

    API_ElementUserData in{};
    in.dataVersion = 3;
    in.platformSign = 0x4242;
    in.dataHdl = BMAllocateHandle(4, ALLOCATE_CLEAR, 0);
    std::memcpy(*in.dataHdl, "abcd", 4);
    ASSERT_EQ(Sim::Impl::ACAPI_Element_SetUserData(&head, &in), NoError);
    std::memcpy(*in.dataHdl, "zzzz", 4);  // the host keeps its own copy
    // The caller's handle is gone before anything is read back, so the later reads depend on the
    // host's copy alone.
    BMKillHandle(&in.dataHdl);

    API_Guid copy = store.UserCopy(wall);
    for (const API_Guid& g : {wall, copy}) {
        API_Elem_Head h = store.Find(g)->record.header;
        API_ElementUserData out{};
        ASSERT_EQ(Sim::Impl::ACAPI_Element_GetUserData(&h, &out, 0), NoError);
        EXPECT_EQ(out.dataVersion, 3);
        EXPECT_EQ(out.platformSign, 0x4242);
        // Every successful read hands out a handle that the caller has to kill, as the loop does
        // each time round.
        ASSERT_EQ(BMGetHandleSize(out.dataHdl), 4);
        EXPECT_EQ(std::memcmp(*out.dataHdl, "abcd", 4), 0);
        BMKillHandle(&out.dataHdl);
    }
    API_Elem_Head other = store.Find(slab)->record.header;
    API_ElementUserData none{};
    EXPECT_EQ(Sim::Impl::ACAPI_Element_GetUserData(&other, &none, 0), APIERR_NOUSERDATA);
    EXPECT_EQ(Sim::Impl::ACAPI_Element_DeleteUserData(&other), APIERR_NOUSERDATA);
    EXPECT_EQ(Sim::Impl::ACAPI_Element_DeleteUserData(&head), NoError);
    // After the deletion the wall answers as if it had never had data.
    EXPECT_EQ(Sim::Impl::ACAPI_Element_GetUserData(&head, &none, 0), APIERR_NOUSERDATA);
    API_Elem_Head missing{};
    // A head without a guid names no element, which is reported differently from an element
    // without data.
    EXPECT_EQ(Sim::Impl::ACAPI_Element_GetUserData(&missing, &none, 0), APIERR_BADID);
}

// As the host does: an element of a locked layer takes no change of its user
// data; one of a hidden layer does.
TEST(ElementUserData, RefusedOnLockedLayersOnly)
{
    Sim::Host host(27);
    Sim::ElementStore& store = Sim::GetElements();
    const API_Guid wall = store.Create(API_WallID);
    API_Elem_Head head = store.Find(wall)->record.header;
    ASSERT_EQ(ACAPI_AttributeIndexValue(head.layer), 1);
    API_ElementUserData in{};
    in.dataVersion = 1;
    in.dataHdl = BMAllocateHandle(16, ALLOCATE_CLEAR, 0);

    ASSERT_TRUE(Sim::SetLayerFlags(1, false, true));
    EXPECT_EQ(Sim::Impl::ACAPI_Element_SetUserData(&head, &in), APIERR_LOCKEDLAY);
    EXPECT_FALSE(store.Find(wall)->userData.present);
    ASSERT_TRUE(Sim::SetLayerFlags(1, true, false));
    EXPECT_EQ(Sim::Impl::ACAPI_Element_SetUserData(&head, &in), NoError);
    ASSERT_TRUE(Sim::SetLayerFlags(1, true, true));
    EXPECT_EQ(Sim::Impl::ACAPI_Element_DeleteUserData(&head), APIERR_LOCKEDLAY);
    EXPECT_TRUE(store.Find(wall)->userData.present);
    API_ElementUserData out{};
    EXPECT_EQ(Sim::Impl::ACAPI_Element_GetUserData(&head, &out, 0), NoError);  // reading stays open
    BMKillHandle(&out.dataHdl);
    ASSERT_TRUE(Sim::SetLayerFlags(1, false, false));
    EXPECT_EQ(Sim::Impl::ACAPI_Element_DeleteUserData(&head), NoError);
    BMKillHandle(&in.dataHdl);
}

}  // namespace
