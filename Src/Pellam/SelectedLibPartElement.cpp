#include "SelectedLibPartElement.hpp"

#include "Pellam/Base/SelectionReader.hpp"

GSErrCode GetSingleSelectedLibPartElement(API_Element& element)
{
    const SelectionRead selection = ReadSelection();
    const GS::Array<API_Neig>& selNeigs = selection.items;
    if ((selection.error != NoError && selection.error != APIERR_NOSEL) || selection.type == API_SelEmpty ||
        selNeigs.GetSize() != 1)
        return StatusCode(Status::Selection);

    element = API_Element{};
    API_ElemTypeID type = API_ZombieElemID;
    if (ACAPI_Element_GetTypeID(&selNeigs[0].guid, &type) != NoError) return StatusCode(Status::Selection);
    element.header.typeID = type;
    if (type != API_WindowID && type != API_DoorID && type != API_ObjectID) return StatusCode(Status::Selection);

    element.header.guid = selNeigs[0].guid;
    return ACAPI_Element_Get(&element, 0);
}
