// The host API as the add-on sees it. Every ACAPI_ call below forwards through
// the function table that the host hands over at load.
#pragma once
#include "APIAttributes.hpp"
#include "APIErrors.hpp"
#include "APIInterface.hpp"
#include "APILibPartSections.hpp"
#include "APIProject.hpp"
#include "APIProperties.hpp"
#include "APIQuantities.hpp"
#include "APIUserData.hpp"
#include "GS/Array.hpp"
#include "HostVersion.hpp"
#include "Selectors.hpp"

#define HOST_FN(name, params, args) GSErrCode name params;
#include "HostFunctions.def"
#undef HOST_FN

// Kit-side helpers (answered by the kit, partly through the table).
// withAlert is an Int32, not a bool: va_start needs a last named parameter that keeps its type when promoted.
GSErrCode ACAPI_WriteReport(const char* format, Int32 withAlert, ...) __attribute__((format(printf, 1, 3)));
GSResModule ACAPI_GetOwnResModule();
