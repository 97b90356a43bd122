// The kit answers for itself before the host's table arrives and for calls the host does not offer.
#include "Api/ACAPI.hpp"
#include "Pellam/SelectedLibPartElement.hpp"
#include "Support/AddonFixture.hpp"

namespace {

class KitTest : public AddonFixture {};

TEST_F(KitTest, AWithdrawnHostCallAnswersNotSupported)
{
    API_Guid object = Elements().Create(API_ObjectID);
    Elements().Select({object});
    ASSERT_TRUE(HostSim().Withdraw("ACAPI_Element_GetTypeID"));
    API_ElemTypeID type = API_ZombieElemID;
    EXPECT_EQ(ACAPI_Element_GetTypeID(&object, &type), APIERR_NOTSUPPORTED);
    // ...and the add-on handles it like any other error.
    API_Element element{};
    EXPECT_EQ(GetSingleSelectedLibPartElement(element), 11);
}

TEST_F(KitTest, BeforeTheTableArrivesEveryCallAnswersNotInit)
{
    Sim::GetAddonSlot().Unload();
    API_Element element{};
    EXPECT_EQ(ACAPI_Element_Get(&element, 0), APIERR_NOTINIT);
    EXPECT_EQ(ACAPI_WriteReport("%s", false, "lost"), APIERR_NOTINIT);
    EXPECT_TRUE(Out().report.empty());
}

TEST_F(KitTest, TheKitRefusesATableOfAnotherVersion)
{
    API_HostFunctionTable foreign = HostSim().Table();
    foreign.hostVersion = API_HostVersion == 27 ? 26 : 27;
    EXPECT_EQ(SetImportedFuncAddrs(&foreign, 1), APIERR_BADPARS);
}

}  // namespace
