#include "Palette.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "BrowserLaunch.hpp"

const GS::Guid paletteGuid("{e3d072ac-4008-4ba9-ad44-346381f7bd78}");
// Computed from paletteGuid during start-up, so it must stay below it: objects of one source file
// are initialized in the order of their definitions.
const Int32 paletteRefId = GuidWordSum(paletteGuid);

Int32 GuidWordSum(const GS::Guid& guid)
{
    const auto& b = guid.GetBytes();
    // Unsigned, so that an overflowing sum wraps: 0xFFFFFFFF + 2 gives 1.
    UInt32 sum = 0;
    for (int word = 0; word < 4; ++word) {
        UInt32 w = 0;
        // Starts at the highest byte, so the bytes 01 02 03 04 give 0x04030201 on any machine.
        for (int k = 3; k >= 0; --k) w = (w << 8) | b[word * 4 + k];
        sum += w;
    }
    return static_cast<Int32>(sum);
}

PLPalette::PLPalette()
    : DG::Palette(DG::Point(100, 100), 400, 300, GS::NULLGuid, 0, 4, 0, 0, 0),
      button(*this, DG::Rect(5, 5, 32, 32), 0, 0)
{
    GS::UniString title;
    if (ACAPI_Resource_GetLocUStr(&title, 32530, 2, ACAPI_GetOwnResModule()) == NoError) {
        if (title.GetLength() > 255) title.SetLength(255);
        SetTitle(title);
    }
    button.SetIcon(DG::Icon(ACAPI_GetOwnResModule(), 31000));
    Attach(static_cast<DG::PanelObserver&>(*this));
    button.Attach(*this);
}

PLPalette::~PLPalette()
{
    // Both observers are detached here, while the button still exists; members are destroyed only
    // after this body.
    Detach(static_cast<DG::PanelObserver&>(*this));
    button.Detach(*this);
}

// Replaces the constructor's placement with a client area of 190 by 95. The offsets go into both
// edges, so they move the area without resizing it: an X offset of 20 gives 320 to 510.
void PLPalette::PanelOpened(const DG::PanelOpenEvent&)
{
    const Int16 left = static_cast<Int16>(300 + State().paletteOffsetX);
    const Int16 top = static_cast<Int16>(200 + State().paletteOffsetY);
    const Int16 right = static_cast<Int16>(490 + State().paletteOffsetX);
    const Int16 bottom = static_cast<Int16>(295 + State().paletteOffsetY);
    SetClientRect(DG::Rect(left, top, right, bottom), 1, false);
}

void PLPalette::PanelCloseRequested(const DG::PanelCloseRequestEvent&, bool*)
{
    State().paletteUserClosed = true;
    if (State().paletteInstance != nullptr) State().paletteInstance->Hide();
}

void PLPalette::ButtonClicked(const DG::ButtonClickEvent&)
{
    if (!BrowserLaunchPending()) OpenBrowserProcess();
}

void CreatePalette()
{
    if (State().paletteInstance != nullptr) return;
    // The pointer is stored before event processing begins, so a handler that reads
    // State().paletteInstance finds the palette.
    State().paletteInstance = new PLPalette();
    State().paletteInstance->BeginEventProcessing();
}

void DestroyPalette()
{
    if (State().paletteInstance == nullptr) return;
    // The window procedure is put back before the palette is deleted, and the pointer is cleared
    // last so that CreatePalette can build a new one.
    RestorePaletteWindowProc();
    delete State().paletteInstance;
    State().paletteInstance = nullptr;
}

PLPalette* GetPalette() { return State().paletteInstance; }

GSErrCode PaletteAPIControlCallBack(Int32 referenceID, API_PaletteMessageID messageID, GS::IntPtr param)
{
    if (referenceID != paletteRefId) return NoError;
    PLPalette* palette = GetPalette();
    switch (messageID) {
        case APIPalMsg_ClosePalette:
            if (palette != nullptr) palette->Hide();
            // Leaves paletteUserClosed as it was, so a close by the host does not by itself stop a
            // later open message from creating the palette again.
            DestroyPalette();
            break;
        case APIPalMsg_HidePalette_Begin:
            if (palette != nullptr && palette->IsVisible()) palette->Hide();
            break;
        case APIPalMsg_HidePalette_End:
            if (palette != nullptr && !palette->IsVisible()) palette->Show(kPaletteShowArgument);
            break;
        case APIPalMsg_DisableItems_Begin:
            if (palette != nullptr && palette->IsVisible()) palette->DisableItems();
            break;
        case APIPalMsg_DisableItems_End:
            if (palette != nullptr && palette->IsVisible()) palette->EnableItems();
            break;
        case APIPalMsg_OpenPalette:
            if (!State().paletteUserClosed) {
                CreatePalette();
                if (GetPalette() != nullptr) GetPalette()->Show(kPaletteShowArgument);
            }
            break;
        case APIPalMsg_IsPaletteVisible:
            // Here param carries the address of a bool for the answer; without a palette the
            // answer is false.
            if (param != 0) *reinterpret_cast<bool*>(param) = palette != nullptr && palette->IsVisible();
            break;
        default:
            break;
    }
    return NoError;
}
