// The add-on's one modeless palette with its icon button, and the handler of
// the host's palette control messages.
#pragma once
#include "Api/ACAPI.hpp"
#include "DG/DG.hpp"
#include "GS/Guid.hpp"

class PLPalette : public DG::Palette, public DG::PanelObserver, public DG::ButtonItemObserver {
public:
    PLPalette();
    ~PLPalette() override;

    void PanelCloseRequested(const DG::PanelCloseRequestEvent& ev, bool* accepted) override;
    void PanelOpened(const DG::PanelOpenEvent& ev) override;
    void ButtonClicked(const DG::ButtonClickEvent& ev) override;

private:
    DG::Button button;
};

// The palette's GUID and the reference id it is registered under (the GUID's word sum).
extern const GS::Guid paletteGuid;
extern const Int32 paletteRefId;

// The 32-bit wrapping sum of a GUID's four little-endian words.
Int32 GuidWordSum(const GS::Guid& guid);

void CreatePalette();
void DestroyPalette();
PLPalette* GetPalette();

// Showing uses the dialog manager's default reference (0x8000) everywhere.
constexpr short kPaletteShowArgument = -32768;

GSErrCode PaletteAPIControlCallBack(Int32 referenceID, API_PaletteMessageID messageID, GS::IntPtr param);
