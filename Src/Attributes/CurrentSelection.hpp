// The selected elements as the composite verbs and the slab tool read them.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"

#include <string>

// The element type of a selected item; API_ZombieElemID (with a log line) when
// the host cannot tell.
API_ElemTypeID SelectedElementType(const API_Guid& guid);
// The element by its GUID; a read the host refuses is logged as "<what> <GUID>
// cannot be read and is skipped".
bool ReadElement(const API_Guid& guid, API_Element& element, const char* what);
// The GUID's text form, for log lines and documents.
std::string GuidText(const API_Guid& guid);
