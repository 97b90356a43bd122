#include "SelectionReader.hpp"

#include "GS/MemoryHandle.hpp"

SelectionRead ReadSelection()
{
    SelectionRead read;
    API_SelectionInfo info{};
    read.error = ACAPI_Selection_Get(&info, &read.items, true, true, 0);
    // The caller owns the marquee's handle whatever the result.
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.marquee.coords));
    read.type = info.typeID;
    return read;
}
