/*
 * Keeps one record and one parameter set for each tool and serves them to the host calls. The
 * constructor fills the map once; nothing here adds entries later, so a type missing from it gets
 * APIERR_BADELEMENTTYPE. Reading copies record and parameters out, while changing merges the
 * marked fields into copies, stores both together and then reports the change.
 */
#include "ElementDefaults.hpp"

#include "ElementRules.hpp"
#include "HostFunctions.hpp"
#include "Toolbox.hpp"
#include "Undo.hpp"

namespace Sim {

namespace {

// The record is zeroed first, so whatever is not set below, such as the story index, starts at 0.
// Types without a case get only their type ID and layer.
API_Element PlainDefaults(API_ElemTypeID type)
{
    API_Element e{};
    e.header.typeID = type;
    e.header.layer = ACAPI_MakeAttributeIndex(1);
    const API_AttributeIndex material = ACAPI_MakeAttributeIndex(1);
    switch (type) {
        case API_WallID:
            e.wall.height = 3.0;
            e.wall.thickness = e.wall.thickness1 = 0.3;
            e.wall.buildingMaterial = material;
            // A zeroed angle would not stand for an upright wall, so both sides need a right
            // angle.
            e.wall.slantAlpha = e.wall.slantBeta = API_RightAngle;
            e.wall.isAutoOnStoryVisibility = true;
            break;
        case API_SlabID:
            e.slab.thickness = 0.2;
            e.slab.buildingMaterial = material;
            break;
        case API_RoofID:
        // A shell's thickness and material are set through the roof member too.
        case API_ShellID:
            e.roof.thickness = 0.2;
            e.roof.buildingMaterial = material;
            break;
        case API_WindowID:
        case API_DoorID:
            // Doors and windows share this member, so the type picks the numbers: a door gets 0.9
            // by 2.1 with lower 0.0, a window 1.2 by 1.5 with lower 0.9.
            e.window.openingBase.width = type == API_DoorID ? 0.9 : 1.2;
            e.window.openingBase.height = type == API_DoorID ? 2.1 : 1.5;
            e.window.lower = type == API_DoorID ? 0.0 : 0.9;
            break;
        case API_ObjectID:
        case API_LampID:
            // Left at zero, the ratios would give the object no size.
            e.object.xRatio = e.object.yRatio = 1.0;
            break;
        case API_ColumnID:
            e.column.height = 3.0;
            e.column.coreWidth = e.column.coreDepth = 0.3;
            e.column.buildingMaterial = material;
            break;
        default:
            break;
    }
    return e;
}

}  // namespace

ElementDefaults& GetElementDefaults() { return Current().Get<ElementDefaults>(); }

ElementDefaults::ElementDefaults()
{
    // Relies on the tool types having IDs from 1 to API_ShellID; a type beyond that range gets no
    // entry.
    for (Int32 t = 1; t <= API_ShellID; ++t) {
        const API_ElemTypeID type = static_cast<API_ElemTypeID>(t);
        if (HasTool(type)) byType[t].record = PlainDefaults(type);
    }
}

// The pointer leads into the map, so writing through it changes the defaults themselves.
ToolDefaults* ElementDefaults::Of(API_ElemTypeID type)
{
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : &it->second;
}

GSErrCode Impl::ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo)
{
    if (element == nullptr) return APIERR_BADPARS;
    const ToolDefaults* defaults = GetElementDefaults().Of(element->header.typeID);
    if (defaults == nullptr) return APIERR_BADELEMENTTYPE;
    if (memo != nullptr) {
        // The memo is filled first, so if that fails the caller's record is still unchanged.
        if (GSErrCode err = FillMemo(defaults->memo, *memo, APIMemoMask_AddPars)) return err;
    }
    *element = defaults->record;
    return NoError;
}

GSErrCode Impl::ACAPI_Element_ChangeDefaults(API_Element* element, API_ElementMemo* memo, const API_Element* mask)
{
    if (element == nullptr || mask == nullptr) return APIERR_BADPARS;
    ToolDefaults* defaults = GetElementDefaults().Of(element->header.typeID);
    if (defaults == nullptr) return APIERR_BADELEMENTTYPE;
    // Record and parameters are both prepared as copies, so unreadable parameters leave the
    // defaults as they were.
    ElementMemoData memoData = defaults->memo;
    if (memo != nullptr && memo->params != nullptr)
        if (!ParamsFromMemo(*memo, memoData)) return APIERR_BADPARS;
    API_Element changed = defaults->record;
    ApplyMask(*element, *mask, changed);
    defaults->record = changed;
    defaults->memo = memoData;
    RecordChange(std::string("change defaults of ") + ElementTypeName(element->header.typeID));
    return NoError;
}

}  // namespace Sim
