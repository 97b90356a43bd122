// What the add-on registered with the host (menus, handlers, palettes), and the
// user actions that the host turns into calls of those handlers.
#pragma once
#include "Host.hpp"

#include <map>
#include <string>
#include <vector>

namespace Sim {

struct RegisteredMenu {
    Int16 menuResID;
    Int16 promptResID;
    std::vector<GS::UniString> texts;    // the menu's title, then its items
    std::vector<GS::UniString> prompts;
};

struct RegisteredPalette {
    Int32 referenceID;
    APIPaletteControlCallBackProc* callback;
    GSFlags controlFlags;
    API_Guid guid;
};

class Interface : public CopyableComponent<Interface> {
public:
    std::vector<RegisteredMenu> menus;
    std::map<Int16, APIMenuCommandProc*> menuHandlers;
    APIElementEventHandlerProc* newElementHandler = nullptr;
    bool newElementAllTypes = false;
    APIProjectEventHandlerProc* projectEventHandler = nullptr;
    GSFlags projectEventMask = 0;
    std::vector<RegisteredPalette> palettes;
    int keepInMemoryCalls = 0;
    bool keepInMemory = false;

    // User actions. Each gives the handler's result, or APIERR_GENERAL when nothing handles it.
    GSErrCode ChooseMenuItem(Int16 menuResID, Int32 itemIndex);
    GSErrCode SendProjectEvent(GSFlags event);
    GSErrCode SendPaletteMessage(Int32 referenceID, API_PaletteMessageID message, GS::IntPtr param = 0);
    // Fired by the element store for every new or copied element.
    void NotifyElement(API_NotifyElementID kind, const API_Elem_Head& head);

    void Clear();
};

Interface& GetInterface();

}  // namespace Sim
