/*
 * Stores what the add-on registers and turns simulated user actions into calls of those handlers.
 * The registering functions write the Interface component; ChooseMenuItem, SendProjectEvent,
 * SendPaletteMessage and NotifyElement read it. A menu must be registered before its handler is
 * installed, and its texts come from the resources of the add-on slot.
 */
#include "Interface.hpp"

#include "AddonSlot.hpp"
#include "HostFunctions.hpp"

namespace Sim {

Interface& GetInterface() { return Current().Get<Interface>(); }

GSErrCode Interface::ChooseMenuItem(Int16 menuResID, Int32 itemIndex)
{
    auto it = menuHandlers.find(menuResID);
    if (it == menuHandlers.end() || it->second == nullptr) return APIERR_GENERAL;
    API_MenuParams params{};
    params.menuItemRef.menuResID = menuResID;
    params.menuItemRef.itemIndex = itemIndex;
    return it->second(&params);
}

GSErrCode Interface::SendProjectEvent(GSFlags event)
{
    // The mask decides delivery: with mask 6, event 4 reaches the handler and event 1 gives
    // APIERR_GENERAL.
    if (projectEventHandler == nullptr || (projectEventMask & event) == 0) return APIERR_GENERAL;
    return projectEventHandler(event, 0);
}

GSErrCode Interface::SendPaletteMessage(Int32 referenceID, API_PaletteMessageID message, GS::IntPtr param)
{
    // The loop ends with the callback's return, so a callback that registers another palette does
    // not disturb it.
    for (const auto& p : palettes)
        if (p.referenceID == referenceID && p.callback != nullptr) return p.callback(referenceID, message, param);
    return APIERR_GENERAL;
}

void Interface::NotifyElement(API_NotifyElementID kind, const API_Elem_Head& head)
{
    if (newElementHandler == nullptr) return;
    API_NotifyElementType record{};
    record.notifID = kind;
    record.elemHead = head;
    newElementHandler(&record);
}

// Assigning a fresh object resets every field but keeps this object's address, so references from
// GetInterface() stay valid.
void Interface::Clear() { *this = Interface(); }

GSErrCode Impl::ACAPI_Register_Menu(Int16 menuResID, Int16 promptResID, APIMenuCodeID, GSFlags)
{
    RegisteredMenu menu{menuResID, promptResID, {}, {}};
    const ResourceSet* res = GetAddonSlot().Resources();
    if (res == nullptr) return APIERR_GENERAL;
    GS::UniString text;
    // Strings are read from index 1 and the first missing one ends the list, so nothing after a
    // gap is read. A title and two items give three texts.
    for (Int32 i = 1; res->GetString(menuResID, i, text); ++i) menu.texts.push_back(text);
    for (Int32 i = 1; res->GetString(promptResID, i, text); ++i) menu.prompts.push_back(text);
    if (menu.texts.size() < 2) return APIERR_BADID;  // a menu needs its title and an item
    // Added only after the checks, so a failed registration leaves no menu behind.
    GetInterface().menus.push_back(menu);
    return NoError;
}

GSErrCode Impl::ACAPI_Install_MenuHandler(Int16 menuResID, APIMenuCommandProc* handler)
{
    Interface& ui = GetInterface();
    bool known = false;
    for (const auto& m : ui.menus) known = known || m.menuResID == menuResID;
    if (!known || handler == nullptr) return APIERR_BADPARS;
    ui.menuHandlers[menuResID] = handler;
    return NoError;
}

GSErrCode Impl::ACAPI_Notify_CatchNewElement(const API_ToolBoxItem* elemType, APIElementEventHandlerProc* handler)
{
    Interface& ui = GetInterface();
    // A new registration replaces the last one, and a null handler turns the notifications off.
    ui.newElementHandler = handler;
    ui.newElementAllTypes = elemType == nullptr;
    return NoError;
}

GSErrCode Impl::ACAPI_Notify_CatchProjectEvent(GSFlags eventMask, APIProjectEventHandlerProc* handler)
{
    Interface& ui = GetInterface();
    ui.projectEventHandler = handler;
    ui.projectEventMask = eventMask;
    return NoError;
}

GSErrCode Impl::ACAPI_RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callback,
                                             GSFlags controlFlags, const API_Guid* guid)
{
    if (callback == nullptr || guid == nullptr) return APIERR_BADPARS;
    Interface& ui = GetInterface();
    // Reference IDs have to stay unique, because SendPaletteMessage stops at the first match.
    for (const auto& p : ui.palettes)
        if (p.referenceID == referenceID) return APIERR_WINDEXIST;
    ui.palettes.push_back(RegisteredPalette{referenceID, callback, controlFlags, *guid});
    return NoError;
}

GSErrCode Impl::ACAPI_KeepInMemory(bool keepIn)
{
    Interface& ui = GetInterface();
    ++ui.keepInMemoryCalls;
    ui.keepInMemory = keepIn;
    return NoError;
}

GSErrCode Impl::ACAPI_Resource_GetLocUStr(GS::UniString* text, Int32 resID, Int32 index, GSResModule module)
{
    if (text == nullptr) return APIERR_BADPARS;
    const ResourceSet* res = GetAddonSlot().ResourcesOf(module);
    if (res == nullptr) return APIERR_BADPARS;
    return res->GetString(resID, index, *text) ? NoError : APIERR_BADID;
}

}  // namespace Sim
