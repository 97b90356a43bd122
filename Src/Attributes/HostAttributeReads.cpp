#include "HostAttributeReads.hpp"

void LogAttributeLeftOut(const char* writer, Int32 index, GSErrCode err)
{
    Log("Warning: Attribute is not exported, the host has none of that index: '%s' #%d #%s", writer, index,
        GetErrorName(err));
}

Int32 ReadNameTable(API_AttrTypeID type, IndexNameTable& table, const char* inaccessibleLine)
{
    UInt32 count = 0;
    // A refused count is treated as zero, which leaves the table unchanged and gives OK.
    if (ACAPI_Attribute_GetNum(type, &count) != NoError) count = 0;
    for (UInt32 i = 1; i <= count; ++i) {
        GS::UniString name;
        API_Attribute attribute{};
        attribute.header.typeID = type;
        attribute.header.index = MakeIndex(static_cast<Int32>(i));
        attribute.header.uniStringNamePtr = &name;
        const GSErrCode err = ACAPI_Attribute_Get(&attribute);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return Refuse(inaccessibleLine, Status::Attribute);
        table.Add(attribute.header.index, name);
    }
    return Status::OK;
}
