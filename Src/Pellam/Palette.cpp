#include "Palette.hpp"

#include "BrowserLaunch.hpp"
#include "Globals.hpp"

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
    Detach(static_cast<DG::PanelObserver&>(*this));
    button.Detach(*this);
}

void PLPalette::PanelOpened(const DG::PanelOpenEvent&)
{
    const Int16 left = static_cast<Int16>(300 + paletteOffsetX);
    const Int16 top = static_cast<Int16>(200 + paletteOffsetY);
    const Int16 right = static_cast<Int16>(490 + paletteOffsetX);
    const Int16 bottom = static_cast<Int16>(295 + paletteOffsetY);
    SetClientRect(DG::Rect(left, top, right, bottom), 1, false);
}

void PLPalette::PanelCloseRequested(const DG::PanelCloseRequestEvent&, bool*)
{
    paletteUserClosed = true;
    if (paletteInstance != nullptr) paletteInstance->Hide();
}

void PLPalette::ButtonClicked(const DG::ButtonClickEvent&)
{
    if (!BrowserLaunchPending()) OpenBrowserProcess();
}

void CreatePalette()
{
    if (paletteInstance != nullptr) return;
    paletteInstance = new PLPalette();
    paletteInstance->BeginEventProcessing();
}

void DestroyPalette()
{
    if (paletteInstance == nullptr) return;
    RestorePaletteWindowProc();
    delete paletteInstance;
    paletteInstance = nullptr;
}

PLPalette* GetPalette() { return paletteInstance; }

GSErrCode PaletteAPIControlCallBack(Int32 referenceID, API_PaletteMessageID messageID, GS::IntPtr param)
{
    if (referenceID != paletteRefId) return NoError;
    PLPalette* palette = GetPalette();
    switch (messageID) {
        case APIPalMsg_ClosePalette:
            if (palette != nullptr) palette->Hide();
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
            if (!paletteUserClosed) {
                CreatePalette();
                if (GetPalette() != nullptr) GetPalette()->Show(kPaletteShowArgument);
            }
            break;
        case APIPalMsg_IsPaletteVisible:
            if (param != 0) *reinterpret_cast<bool*>(param) = palette != nullptr && palette->IsVisible();
            break;
        default:
            break;
    }
    return NoError;
}
