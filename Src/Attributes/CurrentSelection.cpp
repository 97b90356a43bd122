#include "CurrentSelection.hpp"

#include "Pellam/Base/Log.hpp"

API_ElemTypeID SelectedElementType(const API_Guid& guid)
{
    API_ElemTypeID type = API_ZombieElemID;
    if (GSErrCode err = ACAPI_Element_GetTypeID(&guid, &type)) {
        Log("Warning: ACAPI_Element_GetTypeID: the selected element %s cannot be read and is skipped #%s",
            GuidText(guid).c_str(), GetErrorName(err));
        return API_ZombieElemID;
    }
    return type;
}

bool ReadElement(const API_Guid& guid, API_Element& element, const char* what)
{
    // Clears what an earlier read left, so that the GUID alone picks the element.
    element = API_Element{};
    element.header.guid = guid;
    if (GSErrCode err = ACAPI_Element_Get(&element, 0)) {
        Log("Warning: ACAPI_Element_Get: %s %s cannot be read and is skipped #%s", what, GuidText(guid).c_str(),
            GetErrorName(err));
        return false;
    }
    return true;
}

std::string GuidText(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToString(); }
