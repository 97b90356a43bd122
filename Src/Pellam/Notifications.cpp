// The host's notifications: new and copied elements, and project events.
#include "Pellam/Base/AddonState.hpp"
#include "Bim/BimUserData.hpp"
#include "BrowserLaunch.hpp"
#include "Handlers.hpp"

#include "Win/WinUser.hpp"

GSErrCode ElementEventHandlerProc(const API_NotifyElementType* elemType)
{
    if (elemType == nullptr) return NoError;
    if (elemType->notifID != APINotifyElement_New && elemType->notifID != APINotifyElement_Copy) return NoError;
    // A new or copied element never keeps the bimId of the element it came from.
    // Nothing may leave the handler into the host.
    try {
        if (HasBimUserData(elemType->elemHead)) return DeleteBimUserData(elemType->elemHead);
    } catch (...) {
        return APIERR_GENERAL;
    }
    return NoError;
}

GSErrCode ProjectEventHandlerProc(GSFlags notifID, Int32)
{
    if (notifID == APINotify_Quit) {
        if (State().browserWindow != nullptr) PostMessageA(State().browserWindow, WM_CLOSE, 0, 0);
        RestorePaletteWindowProc();
    }
    return NoError;
}
