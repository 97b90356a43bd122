// Records of the add-on interface: environment, menus, notifications, palettes,
// text windows and database records.
#pragma once
#include "APIElements.hpp"
#include "GS/UniString.hpp"

#include <functional>

using GSResModule = Int32;
using GSFlags = UInt32;

// CheckEnvironment returns one of these.
enum API_AddonType : Int32 { APIAddon_DontRegister = 0, APIAddon_Normal = 1, APIAddon_Preload = 2 };

constexpr Int32 APIAppl_ArchiCADID = 1;

// The numbers start at zero, so a record nobody has filled in reads as version 0.
struct API_ServerApplicationInfo {
    Int32 serverApplication = 0;
    Int32 mainVersion = 0;
    Int32 releaseVersion = 0;
    GS::UniString language;
};

struct API_AddOnInfo {
    GS::UniString name;
    GS::UniString description;
};

struct API_EnvirParams {
    API_ServerApplicationInfo serverInfo;
    API_AddOnInfo addOnInfo;
};

struct API_MenuItemRef {
    Int16 menuResID;
    Int32 itemIndex;
};

// An APIMenuCommandProc receives this record, so one handler can serve several items by looking at
// menuResID and itemIndex.
struct API_MenuParams {
    API_MenuItemRef menuItemRef;
};

enum APIMenuCodeID : Int32 { MenuCode_UserDef = 0 };
constexpr GSFlags MenuFlag_Default = 0;

enum API_NotifyElementID : Int32 {
    APINotifyElement_New = 1,
    APINotifyElement_Copy = 2,
    APINotifyElement_Change = 3,
    APINotifyElement_Edit = 4,
    APINotifyElement_Undo = 5,
    APINotifyElement_Redo = 6,
    APINotifyElement_Delete = 7
};

// notifID tells what happened and elemHead to which element; an APIElementEventHandlerProc gets
// both through one pointer.
struct API_NotifyElementType {
    API_NotifyElementID notifID;
    API_Elem_Head elemHead;
};

// A single bit inside the mask below: 0xFFF & 0x40 gives 0x40, so a handler registered with the
// full mask covers quitting too.
constexpr GSFlags APINotify_Quit = 0x40;
constexpr GSFlags API_AllProjectNotificationMask = 0xFFF;

// The Begin and End values form pairs, so a handler that hides or disables something on Begin has
// to undo it on the matching End.
enum API_PaletteMessageID : Int32 {
    APIPalMsg_ClosePalette = 1,
    APIPalMsg_HidePalette_Begin = 2,
    APIPalMsg_HidePalette_End = 3,
    APIPalMsg_DisableItems_Begin = 4,
    APIPalMsg_DisableItems_End = 5,
    APIPalMsg_OpenPalette = 6,
    APIPalMsg_IsPaletteVisible = 7
};

using APIMenuCommandProc = GSErrCode(const API_MenuParams* menuParams);
using APIElementEventHandlerProc = GSErrCode(const API_NotifyElementType* elemType);
using APIProjectEventHandlerProc = GSErrCode(GSFlags notifID, Int32 param);
using APIPaletteControlCallBackProc = GSErrCode(Int32 referenceID, API_PaletteMessageID messageID, GS::IntPtr param);

// Text windows and database records.
enum API_WindowTypeID : Int32 { APIWind_PlanID = 1, APIWind_MyTextID = 7 };
enum API_DatabaseTypeID : Int32 { APIWind_FloorPlanDB = 1 };

// No member has an initialiser here or in the two window records below, so a local one holds
// indeterminate values until it is zeroed or filled.
struct API_DatabaseInfo {
    API_DatabaseTypeID typeID;
    Int32 index;
    API_Guid databaseUnId;
    UInt32 linkedDb;
};

struct API_WindowInfo {
    API_WindowTypeID typeID;
    Int32 index;
    API_Guid databaseUnId;
};

struct API_NewWindowPars {
    API_WindowTypeID typeID;
    API_Guid userRefId;
    // The buffer holds 256 UTF-16 units; a zero-terminated title therefore has room for 255, and a
    // character outside the basic plane uses two of them.
    char16_t wTitle[256];
    char16_t wFile[256];
};

using UndoCommandBody = std::function<GSErrCode()>;
