// The simulated host's own machinery: function table, faults, withdrawn calls,
// services by selector per version, undoable commands, resources.
#include "Api/FunctionTable.hpp"
#include "GS/MemoryHandle.hpp"
#include "Sim/AddonSlot.hpp"
#include "Sim/Elements.hpp"
#include "Sim/Resources.hpp"
#include "Sim/Undo.hpp"

#include <gtest/gtest.h>

namespace {

// Builds a simulated host for one version, calls it through its function table as an add-on would,
// then compares return codes with what the element store, undo journal and call journal recorded.
// A test that needs a host keeps it on the stack, because a second live host is refused and the
// Sim accessors find the current one without being handed it. The memo tests also compare the live
// handle count before and after, so a leaked handle shows up. The resource and file name tests
// work on plain strings and need no host.
TEST(SimHost, RefusesUnknownVersionsAndASecondHost)
{
    EXPECT_THROW(Sim::Host(23), std::invalid_argument);
    EXPECT_THROW(Sim::Host(28), std::invalid_argument);
    Sim::Host host(27);
    // 26 is accepted as a version elsewhere in these tests, so the refusal comes from the live
    // host, and the exception type tells the two causes apart.
    EXPECT_THROW(Sim::Host(26), std::logic_error);
    EXPECT_EQ(&Sim::Current(), &host);
}

TEST(SimHost, TableCallsAreJournaledAndFaultsInjected)
{
    Sim::Host host(27);
    const API_HostFunctionTable& table = host.Table();
    API_Guid guid = Sim::GetElements().Create(API_WallID);
    API_Element element{};
    // Only the guid goes in; the call finds the element by it and writes the type back, checked
    // two lines below.
    element.header.guid = guid;
    EXPECT_EQ(table.ACAPI_Element_Get(&element, 0), NoError);
    EXPECT_EQ(element.header.typeID, API_WallID);

    host.GetCalls().FailOn("ACAPI_Element_Get", APIERR_MEMFULL, 2);  // only the 2nd call from now
    EXPECT_EQ(table.ACAPI_Element_Get(&element, 0), NoError);
    EXPECT_EQ(table.ACAPI_Element_Get(&element, 0), APIERR_MEMFULL);
    EXPECT_EQ(table.ACAPI_Element_Get(&element, 0), NoError);
    // One call before the fault was set and three after it: the call that was made to fail is
    // journaled too.
    EXPECT_EQ(host.GetCalls().Count("ACAPI_Element_Get"), 4);

    host.GetCalls().FailForElement("ACAPI_Element_Get", guid, APIERR_DELETED);
    EXPECT_EQ(table.ACAPI_Element_Get(&element, 0), APIERR_DELETED);
    // A second element read through the same function shows that this fault is tied to the guid
    // and not to the call.
    API_Element other{};
    other.header.guid = Sim::GetElements().Create(API_SlabID);
    EXPECT_EQ(table.ACAPI_Element_Get(&other, 0), NoError);

    // Withdrawing a known call leaves a null entry in the table, so code that uses such an entry
    // must test it first; an unknown name gives false.
    EXPECT_TRUE(host.Withdraw("ACAPI_Element_Get"));
    EXPECT_EQ(host.Table().ACAPI_Element_Get, nullptr);
    EXPECT_FALSE(host.Withdraw("ACAPI_NoSuchCall"));
}

TEST(SimHost, ServicesAnswerOnlyTheRunningVersionsSelectors)
{
    for (Int32 version = HostVersions::First; version <= HostVersions::Last; ++version) {
        // The host lives for one round of the loop; it must be gone before the next version's host
        // is constructed.
        Sim::Host host(version);
        bool on = true;
        bool flag = false;
        const API_Selector own = HostVersions::ChangeSuspendGroups(version);
        // Picks the selector from the other side of the change at 27: version 26 is asked with
        // CSPG, version 27 with SUSP, and both must answer APIERR_NOTSUPPORTED.
        const API_Selector other = version >= 27 ? MakeSelector("SUSP") : MakeSelector("CSPG");
        EXPECT_EQ(host.Table().ACAPI_Environment(own, &on, nullptr, nullptr), NoError) << version;
        // The flag starts false, so reading true proves that the call above really switched the
        // group on.
        EXPECT_EQ(host.Table().ACAPI_Environment(APIEnv_IsSuspendGroupOnID, &flag, nullptr, nullptr), NoError);
        EXPECT_TRUE(flag);
        EXPECT_EQ(host.Table().ACAPI_Environment(other, &on, nullptr, nullptr), APIERR_NOTSUPPORTED) << version;
        EXPECT_EQ(host.Table().ACAPI_Environment(MakeSelector("NONE"), nullptr, nullptr, nullptr), APIERR_NOTSUPPORTED);
        // Calls are also counted per selector, under the function name, a slash and the four
        // letters; the other three environment calls of this round don't add to it.
        EXPECT_EQ(host.GetCalls().Count("ACAPI_Environment/ISSG"), 1);
    }
}

TEST(SimHost, UndoableCommandsRunAtOnceAsOneNamedStep)
{
    Sim::Host host(26);
    Sim::UndoJournal& undo = Sim::GetUndo();
    Sim::GetElements().Create(API_WallID);  // outside any command
    GSErrCode nested = NoError;
    GSErrCode result = host.Table().ACAPI_CallUndoableCommand(GS::UniString("Tolvane: Import project"), [&] {
        Sim::GetElements().Create(API_SlabID);
        // Runs while the outer body is still active, so it is refused and must leave neither a
        // step nor a command name behind.
        nested = host.Table().ACAPI_CallUndoableCommand(GS::UniString("inner"), [] { return NoError; });
        // The body's error becomes the result of the whole call, yet the slab's creation stays
        // recorded in the step.
        return APIERR_CANCEL;
    });
    EXPECT_EQ(result, APIERR_CANCEL);
    EXPECT_EQ(nested, APIERR_NESTING);
    EXPECT_EQ(undo.CommandNames(), std::vector<std::string>{"Tolvane: Import project"});
    EXPECT_EQ(undo.OutsideChanges().size(), 1u);
    // steps[0] holds the wall made outside any command, steps[1] the command with its single slab.
    ASSERT_EQ(undo.steps.size(), 2u);
    EXPECT_EQ(undo.steps[1].changes.size(), 1u);
    EXPECT_EQ(undo.steps[1].result, APIERR_CANCEL);
    EXPECT_FALSE(undo.InCommand());
}

TEST(SimHost, MemosComeInHandlesThatAreAllReleased)
{
    Sim::Host host(25);
    Sim::ElementMemoData data;
    // Index 0 is a filler point: the contour runs from index 1 to 4, where the last point repeats
    // the first, and pends names 4 as its end.
    data.coords = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 0}};
    data.pends = {0, 4};
    API_Element slab{};
    slab.header.typeID = API_SlabID;
    API_Guid guid = Sim::GetElements().Create(slab, data);
    // Counted after the element is stored, so the difference seen later comes from the memo's
    // handles alone.
    Int64 before = BMGetLiveHandleCount();
    API_ElementMemo memo{};
    ASSERT_EQ(host.Table().ACAPI_Element_GetMemo(&guid, &memo, APIMemoMask_Polygon), NoError);
    ASSERT_NE(memo.coords, nullptr);
    EXPECT_EQ((*memo.coords)[2].x, 1.0);
    // The size covers five points, filler included, which keeps the handle's indexes equal to
    // those in data.coords.
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSHandle>(memo.coords)), 5 * static_cast<GSSize>(sizeof(API_Coord)));
    EXPECT_GT(BMGetLiveHandleCount(), before);
    EXPECT_EQ(host.Table().ACAPI_DisposeElemMemoHdls(&memo), NoError);
    EXPECT_EQ(BMGetLiveHandleCount(), before);
}

TEST(SimHost, AMemoShortOfMemoryIsRefusedWholeWithNothingLeftLive)
{
    Sim::Host host(27);
    Sim::ElementMemoData data;
    data.coords = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 0}};
    data.pends = {0, 4};
    API_AddParType real{}, list{}, texts{};
    data.params = {real, list, texts};
    // Entries match params by position: the second parameter gets two numbers and, below, the
    // third gets two texts.
    data.paramArrays = {{}, {1.0, 2.0}};
    data.paramTexts = {{}, {}, {u"a", u"b"}};
    API_Element object{};
    object.header.typeID = API_ObjectID;
    API_Guid guid = Sim::GetElements().Create(object, data);
    const UInt64 mask = APIMemoMask_Polygon | APIMemoMask_AddPars;
    // Coordinates, ends, two parameter arrays and the parameter list: five allocations.
    for (Int32 nth = 1; nth <= 5; ++nth) {
        const Int64 before = BMGetLiveHandleCount();
        API_ElementMemo memo{};
        BMFailAllocation(nth);
        EXPECT_EQ(host.Table().ACAPI_Element_GetMemo(&guid, &memo, mask), APIERR_MEMFULL) << nth;
        // The fault is lifted before the checks, so a failed expectation can't disturb later
        // allocations.
        BMFailAllocation(0);
        EXPECT_EQ(memo.coords, nullptr) << nth;
        EXPECT_EQ(memo.params, nullptr) << nth;
        EXPECT_EQ(BMGetLiveHandleCount(), before) << nth;
    }
    API_ElementMemo memo{};
    // Success here proves that five is the full number: a sixth allocation would have failed the
    // call.
    BMFailAllocation(6);
    EXPECT_EQ(host.Table().ACAPI_Element_GetMemo(&guid, &memo, mask), NoError);
    BMFailAllocation(0);
    EXPECT_EQ(host.Table().ACAPI_DisposeElemMemoHdls(&memo), NoError);
}

TEST(SimResources, ParsesStringListsIconsAndIdentifier)
{
    Sim::ResourceSet set = Sim::ResourceSet::Parse(
        "# comment\nSTR# 32000 \"t\"\n\"one\"\n\"two \\\"quoted\\\"\"\nEND\nICON 31000 \"icon\"\nMDID 32500 1 2\n");
    GS::UniString s;
    // Strings count from 1, so 2 is the quoted one, while 0 and 3 fall outside the list of two.
    EXPECT_TRUE(set.GetString(32000, 2, s));
    EXPECT_EQ(s.ToCStr(GS::CC_UTF8), "two \"quoted\"");
    EXPECT_FALSE(set.GetString(32000, 3, s));
    EXPECT_FALSE(set.GetString(32000, 0, s));
    EXPECT_FALSE(set.GetString(1, 1, s));
    EXPECT_TRUE(set.HasIcon(31000));
    EXPECT_EQ(set.Identifier(), std::make_pair(1u, 2u));
    // In turn: a quote left open, a list without END, an unknown keyword, and an MDID with two
    // numbers where the good line has three.
    for (const char* bad : {"STR# 1\n\"open\n", "STR# 1\n\"a\"\n", "BOGUS 1\n", "MDID 1 2\n"})
        EXPECT_THROW(Sim::ResourceSet::Parse(bad), std::runtime_error) << bad;
}

TEST(SimAddonSlot, VersionFromTheDeliverablesFileName)
{
    EXPECT_EQ(Sim::AddonSlot::VersionFromFileName("/x/Tolvane_25_x64_eng.apx"), 25);
    EXPECT_EQ(Sim::AddonSlot::VersionFromFileName("Tolvane_27_x64_eng.apx"), 27);
    // A name without a version part gives 0 instead of an error.
    EXPECT_EQ(Sim::AddonSlot::VersionFromFileName("Tolvane.apx"), 0);
}

}  // namespace
