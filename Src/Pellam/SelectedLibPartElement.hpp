#pragma once
#include "Api/ACAPI.hpp"
#include "Pellam/Base/RequestStatus.hpp"

// Reads the one selected window, door or object into the record: NoError,
// StatusCode(Status::Selection), or the host's read error.
GSErrCode GetSingleSelectedLibPartElement(API_Element& element);
