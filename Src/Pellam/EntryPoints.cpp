// The four entry points the host calls through the kit.
#include "Pellam/Base/AddonState.hpp"
#include "Api/AddonEntryPoints.hpp"
#include "BrowserLaunch.hpp"
#include "Handlers.hpp"
#include "Pellam/Base/Log.hpp"
#include "Palette.hpp"

// Ties the add-on to the host: admission, menu registration, handler and palette setup, and
// release of the palette and browser ties. CheckEnvironment turns away a null environment or a
// host other than ARCHICAD before it reads any resource. Menu resource 32500 is registered in
// RegisterInterface and given its handler in Initialize, so both must use the same id.
API_AddonType CheckEnvironment(API_EnvirParams* envir)
{
    if (envir == nullptr || envir->serverInfo.serverApplication != APIAppl_ArchiCADID) return APIAddon_DontRegister;
    GS::UniString name;
    GS::UniString description;
    ACAPI_Resource_GetLocUStr(&name, 32000, 1, ACAPI_GetOwnResModule());
    ACAPI_Resource_GetLocUStr(&description, 32000, 2, ACAPI_GetOwnResModule());
    envir->addOnInfo.name = name;
    envir->addOnInfo.description = description;
    return APIAddon_Preload;
}

GSErrCode RegisterInterface() { return ACAPI_Register_Menu(32500, 32520, MenuCode_UserDef, MenuFlag_Default); }

GSErrCode Initialize()
{
    // These values are set on every call, so Initialize does not build on what an earlier run left
    // in the shared state.
    State().configPlugin.clear();
    State().configBrowser.clear();
    State().paletteOffsetX = 50;
    State().paletteOffsetY = 50;
    ACAPI_Install_MenuHandler(32500, &MenuCommandHandler);
    ACAPI_Notify_CatchNewElement(nullptr, &ElementEventHandlerProc);
    GSErrCode err = ACAPI_Notify_CatchProjectEvent(API_AllProjectNotificationMask, &ProjectEventHandlerProc);
    // An error here returns before the palette window is registered.
    if (err != NoError) {
        DebugPrintf("%s", "Initialize() ACAPI_Notify_CatchNewElement ElementEventHandlerProc failed\n");
        return err;
    }
    API_Guid guid = GSGuid2APIGuid(paletteGuid);
    ACAPI_RegisterModelessWindow(paletteRefId, &PaletteAPIControlCallBack, 7, &guid);
    return NoError;
}

GSErrCode FreeData()
{
    // No message may reach this code once it is unloaded.
    RestorePaletteWindowProc();
    ForgetBrowserProcess();
    return NoError;
}
