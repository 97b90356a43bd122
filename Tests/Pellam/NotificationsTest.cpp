// The new-element handler and the project events.
#include "Support/ShellFixture.hpp"

#include "Bim/BimUserData.hpp"
#include "Pellam/Base/AddonState.hpp"
#include "Pellam/Bridge.hpp"
#include "Pellam/Handlers.hpp"
#include "Pellam/Palette.hpp"
#include "Win/StandIn.hpp"
#include "Win/WinUser.hpp"

namespace {

// Head() returns a copy of the header as the store holds it at that moment. The element must
// exist, since the result of Find is dereferenced unchecked.
class NotificationsTest : public ShellFixture {
protected:
    API_Elem_Head Head(const API_Guid& guid) { return Elements().Find(guid)->record.header; }
};

// The test calls no handler itself; copying alone has to leave the copy without the id. Two
// elements with one bimId could not be told apart by it. The original is read back to show that
// only the copy was cleaned.
TEST_F(NotificationsTest, ACopyLosesTheBimIdOfItsOriginal)
{
    API_Guid original = Elements().Create(API_WallID);
    const GS::Guid bimId = GS::Guid::Generate();
    ASSERT_EQ(SetBimUserData(Head(original), bimId), NoError);
    API_Guid copy = Elements().UserCopy(original);
    EXPECT_FALSE(Elements().Find(copy)->userData.present);
    EXPECT_FALSE(HasBimUserData(Head(copy)));
    GS::Guid read;
    ASSERT_EQ(GetBimUserData(Head(original), read), NoError);
    EXPECT_EQ(read, bimId);
}

TEST_F(NotificationsTest, OnlyNewAndCopiedElementsAreCleaned)
{
    API_Guid element = Elements().Create(API_SlabID);
    ASSERT_EQ(SetBimUserData(Head(element), GS::Guid::Generate()), NoError);
    // These three kinds leave the id in place. It would otherwise be lost with the first edit of
    // an element.
    for (API_NotifyElementID kind : {APINotifyElement_Change, APINotifyElement_Edit, APINotifyElement_Delete}) {
        API_NotifyElementType note{kind, Head(element)};
        EXPECT_EQ(ElementEventHandlerProc(&note), NoError);
        EXPECT_TRUE(HasBimUserData(Head(element)));
    }
    // A null note is accepted and answered with NoError.
    EXPECT_EQ(ElementEventHandlerProc(nullptr), NoError);
    API_NotifyElementType note{APINotifyElement_New, Head(element)};
    EXPECT_EQ(ElementEventHandlerProc(&note), NoError);
    EXPECT_FALSE(HasBimUserData(Head(element)));
    EXPECT_EQ(ElementEventHandlerProc(&note), NoError);  // nothing left to remove
}

TEST_F(NotificationsTest, QuitClosesTheBrowserAndPutsThePaletteProcedureBack)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    // Taken after the menu choice, which creates the palette window, and before the procedure is
    // replaced, so it is the value that quitting has to bring back.
    const LONG_PTR own = GetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC);
    // Sets up the replaced procedure by hand. SetWindowLongPtrA returns the previous procedure,
    // and both it and the window must be recorded in State() for the restoring to find them.
    State().savedPaletteWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BridgeWindowProc)));
    State().subclassedPaletteWindow = PaletteWindow();
    State().browserWindow = Win::Testing::CreateWindowOwnedBy(4242, "FakeBrowser", &BrowserInbox::Proc);
    EXPECT_EQ(Sim::GetInterface().SendProjectEvent(APINotify_Quit), NoError);
    EXPECT_TRUE(BrowserInbox::messages.empty());  // posted, not sent
    Win::PumpMessages(0);
    EXPECT_EQ(BrowserInbox::messages, std::vector<UINT>{WM_CLOSE});
    EXPECT_EQ(GetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC), own);
}

// The browser window exists during both calls, so a wrongly posted message would have somewhere to
// arrive. The first call has a browser but another event, the second has the quit event but no
// browser recorded.
TEST_F(NotificationsTest, OtherEventsOrNoBrowserPostNothing)
{
    HWND browser = Win::Testing::CreateWindowOwnedBy(4242, "FakeBrowser", &BrowserInbox::Proc);
    State().browserWindow = browser;
    EXPECT_EQ(ProjectEventHandlerProc(0x20, 0), NoError);
    State().browserWindow = nullptr;
    EXPECT_EQ(ProjectEventHandlerProc(APINotify_Quit, 0), NoError);
    // Posted messages arrive only when pumped; without this the inbox would be empty in any case.
    Win::PumpMessages(0);
    EXPECT_TRUE(BrowserInbox::messages.empty());
    DestroyWindow(browser);
}

// Reaches the same restoring through unloading the add-on, with no quit event sent before.
TEST_F(NotificationsTest, FreeDataPutsThePaletteProcedureBack)
{
    ASSERT_EQ(ChooseMenu(), NoError);
    const LONG_PTR own = GetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC);
    State().savedPaletteWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BridgeWindowProc)));
    State().subclassedPaletteWindow = PaletteWindow();
    Sim::GetAddonSlot().Unload();
    EXPECT_EQ(GetWindowLongPtrA(PaletteWindow(), GWLP_WNDPROC), own);
}

}  // namespace
