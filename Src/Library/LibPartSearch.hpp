// Finding a library part of the host's loaded libraries by its name.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/UniString.hpp"

// Fills part (zeroed first) with the part of that name (cut to the record's 255
// units); true when the host found it with a library index.
bool SearchLibPartByName(const GS::UniString& name, API_LibPart& part);
