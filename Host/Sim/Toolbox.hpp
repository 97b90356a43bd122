// The toolbox: the active tool, and the tool settings dialogs opened, in order.
#pragma once
#include "Host.hpp"

#include <vector>

namespace Sim {

class Toolbox : public Component {
public:
    API_ToolBoxItem active{API_ZombieElemID, 0};  // the arrow: no tool
    std::vector<API_ToolBoxItem> switches;         // every switch, in order
    std::vector<API_ToolBoxItem> settingsDialogs;  // every settings dialog opened, in order
    // How the user leaves the next settings dialogs: OK (NoError) or Cancel (APIERR_CANCEL).
    GSErrCode settingsDialogAnswer = NoError;
};

Toolbox& GetToolbox();
// Whether the toolbox has a tool for the element type.
bool HasTool(API_ElemTypeID type);

}  // namespace Sim
