// Tool defaults, read and changed by mask, and the toolbox.
#include "Sim/ElementDefaults.hpp"
#include "Sim/HostFunctions.hpp"
#include "Sim/Toolbox.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Changes go in by mask and are read back into a fresh record, first for the wall tool; slab and
// shell then show that each tool keeps its own set.
TEST(ElementDefaults, ReadAndChangedByMaskPerTool)
{
    Sim::Host host(25);
    API_Element wall{};
    wall.header.typeID = API_WallID;
    ASSERT_EQ(host.Table().ACAPI_Element_GetDefaults(&wall, nullptr), NoError);
    EXPECT_DOUBLE_EQ(wall.wall.height, 3.0);
    EXPECT_DOUBLE_EQ(wall.wall.thickness, 0.3);
    EXPECT_EQ(wall.wall.modelElemStructureType, API_BasicStructure);

    API_Element mask{};
    wall.wall.modelElemStructureType = API_CompositeStructure;
    wall.wall.composite = 5;
    wall.wall.height = 9.0;  // not marked
    ACAPI_ELEMENT_MASK_SET(mask, wall, modelElemStructureType);
    ACAPI_ELEMENT_MASK_SET(mask, wall, composite);
    // The mask comes last here, after the memo, whereas ACAPI_Element_Change takes it as its
    // second argument.
    ASSERT_EQ(host.Table().ACAPI_Element_ChangeDefaults(&wall, nullptr, &mask), NoError);

    // The first record still carries the unmarked 9.0 written by the test, so only a fresh read
    // can show that the stored height remained 3.0.
    API_Element again{};
    again.header.typeID = API_WallID;
    ASSERT_EQ(host.Table().ACAPI_Element_GetDefaults(&again, nullptr), NoError);
    EXPECT_EQ(again.wall.modelElemStructureType, API_CompositeStructure);
    EXPECT_EQ(again.wall.composite, 5);
    EXPECT_DOUBLE_EQ(again.wall.height, 3.0);

    // The slab's defaults are its own; a shell's are changed through the roof fields.
    API_Element slab{};
    slab.header.typeID = API_SlabID;
    ASSERT_EQ(host.Table().ACAPI_Element_GetDefaults(&slab, nullptr), NoError);
    EXPECT_EQ(slab.slab.modelElemStructureType, API_BasicStructure);
    API_Element shell{};
    shell.header.typeID = API_ShellID;
    API_Element shellMask{};
    shell.roof.composite = 8;
    // The type in the head picks the shell's defaults, while value and mark both use the roof
    // member. The 8 is then found in shell.composite.
    ACAPI_ELEMENT_MASK_SET(shellMask, roof, composite);
    ASSERT_EQ(host.Table().ACAPI_Element_ChangeDefaults(&shell, nullptr, &shellMask), NoError);
    EXPECT_EQ(Sim::GetElementDefaults().Of(API_ShellID)->record.shell.composite, 8);

    API_Element none{};
    EXPECT_EQ(host.Table().ACAPI_Element_GetDefaults(&none, nullptr), APIERR_BADELEMENTTYPE);
    EXPECT_EQ(host.Table().ACAPI_Element_ChangeDefaults(&none, nullptr, &mask), APIERR_BADELEMENTTYPE);
    host.GetCalls().FailOn("ACAPI_Element_ChangeDefaults", APIERR_REFUSEDCMD, 1);
    // The same record and mask were accepted above, so the refusal can only come from the injected
    // error.
    EXPECT_EQ(host.Table().ACAPI_Element_ChangeDefaults(&wall, nullptr, &mask), APIERR_REFUSEDCMD);
}

// A parameter travels from the stored defaults into the caller's memo, is edited there and goes
// back: 1.2 goes out and 2.5 returns.
TEST(ElementDefaults, TheDefaultParametersComeWithTheMemo)
{
    Sim::Host host(27);
    API_AddParType par{};
    par.typeID = APIParT_Length;
    std::strcpy(par.name, "A");
    par.value.real = 1.2;
    Sim::GetElementDefaults().Of(API_ObjectID)->memo.params = {par};

    API_Element object{};
    object.header.typeID = API_ObjectID;
    API_ElementMemo memo{};
    // Passing a memo instead of null brings the parameters along in a handle that the caller must
    // dispose of.
    ASSERT_EQ(host.Table().ACAPI_Element_GetDefaults(&object, &memo), NoError);
    ASSERT_NE(memo.params, nullptr);
    EXPECT_STREQ((*memo.params)[0].name, "A");
    (*memo.params)[0].value.real = 2.5;
    // No field is marked. The parameters are taken from the memo all the same, without a bit in
    // the mask.
    API_Element mask{};
    ASSERT_EQ(host.Table().ACAPI_Element_ChangeDefaults(&object, &memo, &mask), NoError);
    // Disposed of before the check, so the 2.5 found below must be in the host's own copy and not
    // in the caller's handle.
    host.Table().ACAPI_DisposeElemMemoHdls(&memo);
    EXPECT_DOUBLE_EQ(Sim::GetElementDefaults().Of(API_ObjectID)->memo.params[0].value.real, 2.5);
}

TEST(Toolbox, SwitchesAndSettingsDialogsAreRecorded)
{
    Sim::Host host(24);
    API_ToolBoxItem slab{API_SlabID, 0};
    API_ToolBoxItem none{API_ZombieElemID, 0};
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_SetToolBoxID, &slab, nullptr, nullptr), NoError);
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_SetToolBoxID, &none, nullptr, nullptr), APIERR_BADELEMENTTYPE);
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_SetToolBoxID, nullptr, nullptr, nullptr), APIERR_BADPARS);
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_OpenToolSettingsID, &slab, nullptr, nullptr), NoError);
    // Held by reference, so the last check sees the state after the failed switch as well.
    const Sim::Toolbox& toolbox = Sim::GetToolbox();
    EXPECT_EQ(toolbox.active.typeID, API_SlabID);
    // Three switches were asked for, but the one without a type and the null one left no entry.
    // Opening the settings dialog is recorded in a list of its own.
    ASSERT_EQ(toolbox.switches.size(), 1u);
    ASSERT_EQ(toolbox.settingsDialogs.size(), 1u);
    EXPECT_EQ(toolbox.settingsDialogs[0].typeID, API_SlabID);

    // The key adds a suffix to the function's name, which sets the error on one kind of
    // environment call.
    host.GetCalls().FailOn("ACAPI_Environment/STBX", APIERR_GENERAL, 1);
    API_ToolBoxItem wall{API_WallID, 0};
    EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_SetToolBoxID, &wall, nullptr, nullptr), APIERR_GENERAL);
    // A switch that fails leaves the slab tool active.
    EXPECT_EQ(toolbox.active.typeID, API_SlabID);
}

}  // namespace
