// The palette, the host's palette control messages and the menu command.
#include "Support/ShellFixture.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Palette.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

#include <filesystem>

namespace {

// Message() goes through the simulated host, as a real control message would, and not straight to
// the callback. The menu choice comes from the base fixture.
class PaletteTest : public ShellFixture {
protected:
    void Message(API_PaletteMessageID message, GS::IntPtr param = 0)
    {
        Sim::GetInterface().SendPaletteMessage(paletteRefId, message, param);
    }
    bool Visible()
    {
        // Starts as true so that a false result can only come from the callback writing it. An
        // unanswered message would read as visible.
        bool visible = true;
        Message(APIPalMsg_IsPaletteVisible, reinterpret_cast<GS::IntPtr>(&visible));
        return visible;
    }
};

// Looks at what loading the add-on left in the host, before any menu choice. The values are
// compared exactly, since the host finds the palette and the menu by them.
TEST_F(PaletteTest, InitializeRegistersHandlersAndThePalette)
{
    EXPECT_EQ(paletteRefId, 0x0B6BEEE2);
    Sim::Interface& ui = Sim::GetInterface();
    EXPECT_EQ(ui.menuHandlers.count(32500), 1u);
    EXPECT_NE(ui.newElementHandler, nullptr);
    EXPECT_TRUE(ui.newElementAllTypes);
    EXPECT_EQ(ui.projectEventMask, 0xFFFu);
    ASSERT_EQ(ui.palettes.size(), 1u);
    EXPECT_EQ(ui.palettes[0].referenceID, paletteRefId);
    EXPECT_EQ(ui.palettes[0].controlFlags, 7u);
    EXPECT_EQ(APIGuid2GSGuid(ui.palettes[0].guid), paletteGuid);
    EXPECT_EQ(State().paletteOffsetX, 50);
    EXPECT_EQ(State().paletteOffsetY, 50);
}

// Follows the first choice from no palette to a visible one. Besides the window, the choice reads
// the configuration and creates the library folder, and all three results are checked.
TEST_F(PaletteTest, FirstMenuChoiceCreatesAndShowsThePalette)
{
    EXPECT_EQ(GetPalette(), nullptr);
    EXPECT_FALSE(Visible());  // message 7 with no palette writes false
    ASSERT_EQ(ChooseMenu(), NoError);
    PLPalette* palette = GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsVisible());
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(State().paletteUserClosed);
    EXPECT_EQ(palette->GetTitle().ToCStr(GS::CC_UTF8), "Tolvane palette");
    EXPECT_EQ(palette->GetClientRect(), DG::Rect(350, 250, 540, 345));
    ASSERT_EQ(palette->Items().size(), 1u);
    EXPECT_EQ(palette->Items()[0]->GetIcon().resourceId, 31000);
    EXPECT_EQ(palette->Items()[0]->GetRect(), DG::Rect(5, 5, 32, 32));
    EXPECT_EQ(State().configPlugin, "vesk by Tolvane");
    EXPECT_EQ(State().configBrowser, "1.0.0");
    // The command has to create this folder itself; the path is kept in State() in full.
    const std::string expectedFolder = Root() + "/Documents/Tolvane";
    EXPECT_EQ(std::string(State().libraryFolderPath), expectedFolder);
    EXPECT_TRUE(std::filesystem::is_directory(expectedFolder));
    // Counted per menu choice: the next test expects 2 after its second one.
    EXPECT_EQ(Sim::GetInterface().keepInMemoryCalls, 1);
}

TEST_F(PaletteTest, LaterMenuChoicesShowTheSamePaletteAndRefreshTheFolder)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    PLPalette* first = GetPalette();
    // A marker in place of the "1.0.0" that the first choice loaded. If the file were read again,
    // the marker would be overwritten.
    State().configBrowser = "kept";
    // Removed to show that each choice makes sure of the folder, not just the first.
    std::filesystem::remove_all(Root() + "/Documents/Tolvane");
    first->Hide();
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_EQ(GetPalette(), first);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(State().configBrowser, "kept");  // config.ini is read only while the plugin value is empty
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/Documents/Tolvane"));
    EXPECT_EQ(Sim::GetInterface().keepInMemoryCalls, 2);
}

// The handler has to check both the pointer and the menu id. In either case it returns NoError and
// creates nothing.
TEST_F(PaletteTest, AnotherMenuIsIgnored)
{
    EXPECT_EQ(Sim::GetInterface().menuHandlers[32500](nullptr), NoError);
    API_MenuParams params{};
    params.menuItemRef.menuResID = 32501;
    EXPECT_EQ(Sim::GetInterface().menuHandlers[32500](&params), NoError);
    EXPECT_EQ(GetPalette(), nullptr);
}

TEST_F(PaletteTest, ControlMessagesAfterTheUserClosedThePalette)
{
    Message(APIPalMsg_OpenPalette);
    EXPECT_EQ(GetPalette(), nullptr);  // closed by the user at load: nothing before the first choice
    ASSERT_EQ(ChooseMenu(), NoError);
    // Closing as the user does sets paletteUserClosed. From then on the open message leaves the
    // palette hidden.
    ASSERT_TRUE(DG::User::RequestClose(*GetPalette()));
    EXPECT_TRUE(State().paletteUserClosed);
    EXPECT_FALSE(Visible());
    Message(APIPalMsg_OpenPalette);
    EXPECT_FALSE(Visible());
    Message(APIPalMsg_HidePalette_Begin);
    Message(APIPalMsg_HidePalette_End);
    EXPECT_TRUE(Visible());  // message 3 does not look at the user's close
}

// Both messages act only while the palette is visible, which leaves the item state as it was when
// they come at a hidden one. Disabling while hidden keeps the items enabled; enabling while hidden
// keeps them disabled until the palette is shown and the message comes again.
TEST_F(PaletteTest, DisableAndEnableOnlyAVisiblePalette)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    PLPalette* palette = GetPalette();
    palette->Hide();
    Message(APIPalMsg_DisableItems_Begin);
    EXPECT_TRUE(palette->AreItemsEnabled());
    palette->Show();
    Message(APIPalMsg_DisableItems_Begin);
    EXPECT_FALSE(palette->AreItemsEnabled());
    EXPECT_FALSE(PressButton());  // the user cannot press a disabled button
    palette->Hide();
    Message(APIPalMsg_DisableItems_End);
    EXPECT_FALSE(palette->AreItemsEnabled());
    palette->Show();
    Message(APIPalMsg_DisableItems_End);
    EXPECT_TRUE(palette->AreItemsEnabled());
}

TEST_F(PaletteTest, CloseMessageDestroysAndTheMenuMakesANewPalette)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    // Kept to prove that the window itself is destroyed. GetPalette() returning null would not
    // show that.
    HWND firstWindow = PaletteWindow();
    Message(APIPalMsg_ClosePalette);
    EXPECT_EQ(GetPalette(), nullptr);
    EXPECT_FALSE(IsWindow(firstWindow));
    Message(APIPalMsg_OpenPalette);  // not closed by the user: message 6 makes it again
    ASSERT_NE(GetPalette(), nullptr);
    EXPECT_TRUE(Visible());
    Message(APIPalMsg_ClosePalette);
    // The second close is followed by the menu in place of the open message, so both ways of
    // making a new palette are covered.
    ASSERT_EQ(ChooseMenu(), NoError);
    EXPECT_NE(PaletteWindow(), nullptr);
    EXPECT_TRUE(Visible());
}

TEST_F(PaletteTest, OtherReferenceIdsAndMessagesAreIgnored)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    // Starts as false, the reverse of Visible(): the palette is visible here, so a callback that
    // answered for the foreign id would turn this to true.
    bool visible = false;
    EXPECT_EQ(PaletteAPIControlCallBack(paletteRefId + 1, APIPalMsg_IsPaletteVisible,
                                        reinterpret_cast<GS::IntPtr>(&visible)),
              NoError);
    EXPECT_FALSE(visible);
    EXPECT_EQ(PaletteAPIControlCallBack(paletteRefId, static_cast<API_PaletteMessageID>(8), 0), NoError);
    // The same foreign id with the close message, which would destroy the palette if the id were
    // not compared.
    PaletteAPIControlCallBack(paletteRefId + 1, APIPalMsg_ClosePalette, 0);
    EXPECT_NE(GetPalette(), nullptr);
}

TEST_F(PaletteTest, LibraryFolderThatIsAFileFailsTheMenuCommand)
{
    // Only the parent is made as a directory; a plain file then takes the name the command needs
    // for its folder.
    std::filesystem::create_directories(Root() + "/Documents");
    WriteFile(Root() + "/Documents/Tolvane", "not a folder");
    EXPECT_EQ(ChooseMenu(), APIERR_GENERAL);
    // The folder is dealt with before the palette and the configuration, so a failure there leaves
    // both untouched.
    EXPECT_EQ(GetPalette(), nullptr);
    EXPECT_TRUE(State().configPlugin.empty());
    bool logged = false;
    for (UIndex i = 0; i < State().commandLog.GetSize(); ++i)
        logged = logged || State().commandLog[i].ToCStr(GS::CC_UTF8).find("not a folder") != std::string::npos;
    EXPECT_TRUE(logged);
    // The user is told what is wrong and where, or the menu would silently do nothing.
    ASSERT_EQ(Out().alerts.size(), 1u);
    EXPECT_EQ(Out().alerts[0],
              "Error: the library folder is not a folder, remove or rename this file: " + Root() + "/Documents/Tolvane");
}

}  // namespace

namespace {

// Uses no fixture, because the host function has to be withdrawn before the add-on is attached and
// initialized.
TEST(InitializeFailure, RefusedProjectEventsLeaveThePaletteUnregistered)
{
    Sim::Host host(API_HostVersion);
    // Must come before Attach: initialization runs there, and its result is read right after.
    host.Withdraw("ACAPI_Notify_CatchProjectEvent");
    Sim::GetOutput();  // catches the debug output from now on
    ASSERT_TRUE(Sim::GetAddonSlot().Attach(&GetExportedFuncAddrs, &SetImportedFuncAddrs, "Tolvane_test.apx"));
    EXPECT_EQ(Sim::GetAddonSlot().InitializeResult(), APIERR_NOTSUPPORTED);
    // The palette is registered after the project events. The early return therefore leaves
    // nothing registered that could be called later.
    EXPECT_TRUE(Sim::GetInterface().palettes.empty());
    bool logged = false;
    for (const auto& line : Sim::GetOutput().debug)
        logged = logged || line.find("Initialize() ACAPI_Notify_CatchNewElement ElementEventHandlerProc failed") !=
                               std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace

namespace {

class LongLibraryPathTest : public ShellFixture {};

// The path must be refused as a whole. A shortened one could name a different folder, which would
// then be created and used.
TEST_F(LongLibraryPathTest, APathLongerThanItsBufferIsRefusedUncut)
{
    // The two names and three of the separators' worth of path, together with
    // "/Documents/Tolvane", come to 520 bytes even before Root() is added, which is over the limit
    // of 511. Two names of 250 are used because many file systems allow no more than 255 bytes in
    // a single name.
    Win::SetRootFolder(Root() + "/" + std::string(250, 'a') + "/" + std::string(250, 'b'));
    EXPECT_EQ(ChooseMenu(), APIERR_GENERAL);
    // The buffer has to stay empty, not hold the first part of the path.
    EXPECT_EQ(State().libraryFolderPath[0], '\0');
    EXPECT_EQ(GetPalette(), nullptr);
    // The alert names the limit and as much of the path as its line holds.
    const std::string prefix = "Error: the library folder's path is longer than 511 bytes: ";
    const std::string path = Root() + "/" + std::string(250, 'a') + "/" + std::string(250, 'b') + "/Documents/Tolvane";
    ASSERT_EQ(Out().alerts.size(), 1u);
    // The prefix takes 59 of the 511 bytes, so the alert shows the first 452 bytes of the path.
    EXPECT_EQ(Out().alerts[0], (prefix + path).substr(0, 511));
}

}  // namespace
