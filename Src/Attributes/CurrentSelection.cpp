#include "CurrentSelection.hpp"

#include "GS/MemoryHandle.hpp"

GSErrCode ReadCurrentSelection(GS::Array<API_Neig>& items)
{
    API_SelectionInfo info{};
    items.Clear();
    const GSErrCode err = ACAPI_Selection_Get(&info, &items, true, true, 0);
    GSHandle marquee = reinterpret_cast<GSHandle>(info.marquee.coords);
    BMKillHandle(&marquee);
    return err;
}

API_ElemTypeID SelectedElementType(const API_Guid& guid)
{
    API_ElemTypeID type = API_ZombieElemID;
    if (ACAPI_Element_GetTypeID(&guid, &type) != NoError) return API_ZombieElemID;
    return type;
}

std::string GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }
