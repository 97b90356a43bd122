// A legacy UPDATE item's change: one existing window, door, object or lamp moved
// to another library part, with new parameter values, as one undoable step.
#pragma once
#include "Pellam/Base/GdlParameterList.hpp"
#include "Pellam/Base/RequestStatus.hpp"

// guidText names the element; partName (UTF-8) the part, searched as given (no
// suffix cut); the part's library index joins the loaded-library registry with
// the subcategory. Simple parameters take the values unconverted. Status::OK
// changed; Status::LibPart the part was not found (nothing changed);
// Status::ElementDatabase the element could not be read, is of another type, or
// its change failed.
RequestStatus UpdateLibPartElement(const char* guidText, const char* partName, const char* subcategory,
                                   const GS::Array<JsonGdlParameter>& values);
