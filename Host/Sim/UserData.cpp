// Element user data: one record per element, kept with the element (and so
// copied with it when the user copies the element). As the host does, an element
// of a locked layer takes no change of its user data; a hidden layer's does.
#include "Elements.hpp"
#include "HostFunctions.hpp"
#include "LayerState.hpp"
#include "Undo.hpp"

#include "GS/MemoryHandle.hpp"

#include <cstring>

namespace Sim {

GSErrCode Impl::ACAPI_Element_GetUserData(API_Elem_Head* elemHead, API_ElementUserData* userData, UInt32)
{
    if (elemHead == nullptr || userData == nullptr) return APIERR_BADPARS;
    SimElement* element = GetElements().Find(elemHead->guid);
    if (element == nullptr) return APIERR_BADID;
    // Having no record is an error, while a record of zero bytes is not: that one succeeds with a
    // handle of size 0.
    if (!element->userData.present) return APIERR_NOUSERDATA;
    const ElementUserData& data = element->userData;
    // Allocated before userData is written, so a failure leaves the caller's struct as it was. The
    // caller gets a copy and cannot change the element through it.
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(data.data.size()), ALLOCATE_CLEAR, 0);
    if (handle == nullptr) return APIERR_MEMFULL;
    // An empty record has nothing to copy, and its data pointer may be null.
    if (!data.data.empty()) std::memcpy(*handle, data.data.data(), data.data.size());
    userData->dataVersion = data.version;
    userData->platformSign = data.platformSign;
    userData->flags = 0;
    userData->dataHdl = handle;  // the caller owns it
    return NoError;
}

GSErrCode Impl::ACAPI_Element_SetUserData(API_Elem_Head* elemHead, const API_ElementUserData* userData)
{
    if (elemHead == nullptr || userData == nullptr) return APIERR_BADPARS;
    SimElement* element = GetElements().Find(elemHead->guid);
    if (element == nullptr) return APIERR_BADID;
    if (GetLayerState(element->record.header.layer).locked) return APIERR_LOCKEDLAY;
    ElementUserData data;
    data.present = true;
    data.version = userData->dataVersion;
    data.platformSign = userData->platformSign;
    if (userData->dataHdl != nullptr) {
        GSSize size = BMGetHandleSize(userData->dataHdl);
        data.data.assign(*userData->dataHdl, *userData->dataHdl + size);  // the host keeps its own copy
    }
    GetElements().WillChange(elemHead->guid);
    element->userData = data;
    RecordChange("set user data of " + APIGuid2GSGuid(elemHead->guid).ToString());
    return NoError;
}

GSErrCode Impl::ACAPI_Element_DeleteUserData(API_Elem_Head* elemHead)
{
    if (elemHead == nullptr) return APIERR_BADPARS;
    SimElement* element = GetElements().Find(elemHead->guid);
    if (element == nullptr) return APIERR_BADID;
    if (!element->userData.present) return APIERR_NOUSERDATA;
    if (GetLayerState(element->record.header.layer).locked) return APIERR_LOCKEDLAY;
    GetElements().WillChange(elemHead->guid);
    element->userData = ElementUserData();
    RecordChange("delete user data of " + APIGuid2GSGuid(elemHead->guid).ToString());
    return NoError;
}

}  // namespace Sim
