#include "SelectedLibPartElement.hpp"

GSErrCode GetSingleSelectedLibPartElement(API_Element& element)
{
    API_SelectionInfo selectionInfo{};
    GS::Array<API_Neig> selNeigs;
    GSErrCode err = ACAPI_Selection_Get(&selectionInfo, &selNeigs, true, true, 0);
    if ((err != NoError && err != APIERR_NOSEL) || selectionInfo.typeID == API_SelEmpty || selNeigs.GetSize() != 1)
        return StatusCode(Status::Selection);

    element = API_Element{};
    API_ElemTypeID type = API_ZombieElemID;
    if (ACAPI_Element_GetTypeID(&selNeigs[0].guid, &type) != NoError) return StatusCode(Status::Selection);
    element.header.typeID = type;
    if (type != API_WindowID && type != API_DoorID && type != API_ObjectID) return StatusCode(Status::Selection);

    element.header.guid = selNeigs[0].guid;
    return ACAPI_Element_Get(&element, 0);
}
