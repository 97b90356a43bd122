// The four entry points the host calls through the kit.
#include "Api/AddonEntryPoints.hpp"
#include "Globals.hpp"
#include "Log.hpp"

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
    configPlugin.clear();
    configBrowser.clear();
    paletteOffsetX = 50;
    paletteOffsetY = 50;
    return NoError;
}

GSErrCode FreeData() { return NoError; }
