// Each deliverable loads into the simulated host of its own version, registers
// its name, description and menu, and is refused by a host of another version.
#include "Sim/AddonSlot.hpp"
#include "Sim/Interface.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Deliverable(int version)
{
    return std::string(TOLVANE_ADDON_DIR) + "/Tolvane_" + std::to_string(version) + "_x64_eng.apx";
}

class DeliverableTest : public ::testing::TestWithParam<int> {};

TEST_P(DeliverableTest, LoadsIntoItsOwnHostVersion)
{
    const int version = GetParam();
    Sim::Host host(version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    ASSERT_TRUE(slot.Load(Deliverable(version))) << slot.LastError();
    EXPECT_EQ(slot.State(), Sim::AddonState::Running);
    EXPECT_EQ(slot.AddonType(), APIAddon_Preload);
    EXPECT_EQ(slot.Name().ToCStr(GS::CC_UTF8), "Tolvane Add-on");
    EXPECT_EQ(slot.Description().ToCStr(GS::CC_UTF8), "Tolvane Add-on ver 2.03");
    const auto& menus = Sim::GetInterface().menus;
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuResID, 32500);
    ASSERT_EQ(menus[0].texts.size(), 2u);
    EXPECT_EQ(menus[0].texts[0].ToCStr(GS::CC_UTF8), "Tolvane");
    EXPECT_EQ(menus[0].texts[1].ToCStr(GS::CC_UTF8), "vesk^31000^E3");
    EXPECT_EQ(menus[0].prompts[1].ToCStr(GS::CC_UTF8), "Show the vesk palette");
    slot.Unload();
    EXPECT_EQ(slot.State(), Sim::AddonState::None);
    // The host forgets what the unloaded add-on registered, so nothing calls into it.
    EXPECT_TRUE(Sim::GetInterface().menus.empty());
    EXPECT_TRUE(Sim::GetInterface().menuHandlers.empty());
    EXPECT_TRUE(Sim::GetInterface().palettes.empty());
    EXPECT_EQ(Sim::GetInterface().newElementHandler, nullptr);
    EXPECT_EQ(Sim::GetInterface().ChooseMenuItem(32500, 1), APIERR_GENERAL);
}

TEST_P(DeliverableTest, IsRefusedByEveryOtherHostVersion)
{
    const int built = GetParam();
    for (int version = HostVersions::First; version <= HostVersions::Last; ++version) {
        if (version == built) continue;
        Sim::Host host(version);
        Sim::AddonSlot& slot = Sim::GetAddonSlot();
        EXPECT_FALSE(slot.Load(Deliverable(built))) << built << " in " << version;
        EXPECT_EQ(slot.State(), Sim::AddonState::Refused);
        EXPECT_NE(slot.LastError().find("built for host version " + std::to_string(built)), std::string::npos);
        EXPECT_TRUE(Sim::GetInterface().menus.empty());
    }
}

TEST_P(DeliverableTest, AForeignHostApplicationGetsNothing)
{
    const int version = GetParam();
    Sim::Host host(version);
    Sim::AddonSlot& slot = Sim::GetAddonSlot();
    slot.applicationId = 2;
    ASSERT_TRUE(slot.Load(Deliverable(version))) << slot.LastError();
    EXPECT_EQ(slot.State(), Sim::AddonState::NotRegistered);
    EXPECT_EQ(slot.AddonType(), APIAddon_DontRegister);
    EXPECT_TRUE(slot.Name().IsEmpty());
    EXPECT_TRUE(slot.Description().IsEmpty());
    EXPECT_TRUE(Sim::GetInterface().menus.empty());
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, DeliverableTest, ::testing::Values(24, 25, 26, 27),
                         [](const auto& info) { return "host" + std::to_string(info.param); });

}  // namespace
