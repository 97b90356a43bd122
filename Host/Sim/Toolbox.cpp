/*
 * Answers the services that switch the active tool and open a tool's settings. Both handlers pass
 * their parameter through CheckedItem, which refuses a null pointer or a type without a tool, and
 * then log the item in the current host's Toolbox. Only a switch changes the active tool.
 */
#include "Toolbox.hpp"

#include "Services.hpp"

namespace Sim {

Toolbox& GetToolbox() { return Current().Get<Toolbox>(); }

bool HasTool(API_ElemTypeID type)
{
    // A type that is not listed, API_ZombieElemID among them, is refused by both services below.
    switch (type) {
        case API_WallID: case API_ColumnID: case API_BeamID: case API_WindowID: case API_DoorID:
        case API_ObjectID: case API_LampID: case API_SlabID: case API_RoofID: case API_MeshID:
        case API_ZoneID: case API_ShellID:
            return true;
        default:
            return false;
    }
}

namespace {

GSErrCode CheckedItem(void* p1, API_ToolBoxItem& item)
{
    if (p1 == nullptr) return APIERR_BADPARS;
    item = *static_cast<const API_ToolBoxItem*>(p1);
    return HasTool(item.typeID) ? NoError : APIERR_BADELEMENTTYPE;
}

ServiceRegistration setToolbox(ServiceGroup::Environment, APIEnv_SetToolBoxID, [](void* p1, void*, void*) {
    API_ToolBoxItem item{};
    if (GSErrCode err = CheckedItem(p1, item)) return err;
    Toolbox& toolbox = GetToolbox();
    toolbox.active = item;
    toolbox.switches.push_back(item);
    return NoError;
});

ServiceRegistration openSettings(ServiceGroup::Environment, APIEnv_OpenToolSettingsID, [](void* p1, void*, void*) {
    API_ToolBoxItem item{};
    if (GSErrCode err = CheckedItem(p1, item)) return err;
    Toolbox& toolbox = GetToolbox();
    toolbox.settingsDialogs.push_back(item);
    // The dialog is logged before this, so one left with Cancel counts as opened too.
    return toolbox.settingsDialogAnswer;
});

}  // namespace

}  // namespace Sim
