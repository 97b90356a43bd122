#include "LibPartSearch.hpp"

#include "UnitBuffer.hpp"

#include <cstring>

bool SearchLibPartByName(const GS::UniString& name, API_LibPart& part)
{
    std::memset(&part, 0, sizeof part);
    CopyUnitsToBuffer(name.Units(), part.docuUName, sizeof part.docuUName / sizeof(char16_t));
    // No location is asked for, so the host allocates none that would need freeing.
    part.location = nullptr;
    return ACAPI_LibPart_Search(&part, false, false) == NoError && part.index != 0;
}
