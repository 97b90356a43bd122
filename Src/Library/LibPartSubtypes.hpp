// Which host tool places a library part, told by the main GUID of its parent.
#pragma once
#include "Api/APIElements.hpp"

// API_WindowID, API_DoorID, API_ObjectID or API_LampID for a parent unique-id text
// ("{main}-{revision}") of the host library's subtypes; API_ZombieElemID (0) when
// none applies.
API_ElemTypeID GetElemTypeFromLibPartParentId(const char* parentUnID);
