// The collector's entries for the selected elements (GET-META and SET-META).
#include "ProjectCollector.hpp"

#include "Bim/LibPartRead.hpp"
#include "Pellam/Base/SelectionReader.hpp"
#include "Pellam/Base/Log.hpp"

GS::Array<API_Guid> GetSelectedElementGuids(bool alertWhenNone)
{
    const SelectionRead selection = ReadSelection();
    if ((selection.error == APIERR_NOSEL || selection.type == API_SelEmpty) && alertWhenNone)
        ShowAlert("Please select an element!");
    GS::Array<API_Guid> guids;
    if (selection.error != NoError) return guids;
    for (const API_Neig& neig : selection.items) guids.Push(neig.guid);
    return guids;
}

namespace {

GSErrCode ReadSelectedHead(const API_Guid& guid, API_Elem_Head& head)
{
    // Clearing the header first leaves the guid as the one field the host has to search by.
    head = API_Elem_Head{};
    head.guid = guid;
    const GSErrCode err = ACAPI_Element_GetHeader(&head, 0);
    if (err != NoError) Log("Error: ACAPI_Element_GetHeader: %s", GetErrorName(err));
    return err;
}

}  // namespace

GSErrCode ProjectCollector::CollectSelectedElement()
{
    const GS::Array<API_Guid> guids = GetSelectedElementGuids(true);
    if (guids.IsEmpty()) return APIERR_NOSEL;
    // An empty list has already returned, so beyond this check guids[0] is the whole selection.
    if (guids.GetSize() > 1) {
        ShowAlert("Please select only one element");
        return APIERR_GENERAL;
    }
    API_Elem_Head head;
    if (GSErrCode err = ReadSelectedHead(guids[0], head)) return err;
    if (!IsSupportedElementType(head)) {
        ShowAlert("Error: Invalid element type");
        return APIERR_BADELEMENTTYPE;
    }
    return ReadElement(head.guid, head.typeID);
}

GSErrCode ProjectCollector::CollectSelectedElements()
{
    const GS::Array<API_Guid> guids = GetSelectedElementGuids(true);
    if (guids.IsEmpty()) return APIERR_NOSEL;
    for (const API_Guid& guid : guids) {
        API_Elem_Head head;
        if (GSErrCode err = ReadSelectedHead(guid, head)) return err;
        // Unlike the single read, an unsupported type is passed over without an alert, while a
        // failing read ends the loop with the later elements unread.
        if (!IsSupportedElementType(head)) continue;
        if (GSErrCode err = ReadElement(head.guid, head.typeID)) return err;
    }
    return NoError;
}
