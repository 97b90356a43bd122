// Layers 2 and up unlocked before an export, so the bimIds can be written onto
// every element. The change is the user's to keep: it is made outside the undo step.
#include "ProjectCollector.hpp"

#include "Pellam/Base/Log.hpp"

GSErrCode UnlockLayers()
{
    UInt32 count = 0;
    if (GSErrCode err = ACAPI_Attribute_GetNum(API_LayerID, &count)) {
        Log("Error: ACAPI_Attribute_GetNum: %s", GetErrorName(err));
        return err;
    }
    for (UInt32 i = 2; i <= count; ++i) {
        API_Attribute layer{};
        layer.header.typeID = API_LayerID;
        layer.header.index = ACAPI_MakeAttributeIndex(static_cast<Int32>(i));
        const GSErrCode err = ACAPI_Attribute_Get(&layer);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) {
            Log("Error: ACAPI_Attribute_Get: %s", GetErrorName(err));
            continue;
        }
        if ((layer.header.flags & APILay_Locked) == 0) continue;
        layer.header.flags &= ~static_cast<UInt32>(APILay_Locked);
        ACAPI_Attribute_Modify(&layer, nullptr);
    }
    return NoError;
}
