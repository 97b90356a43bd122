// Selectors of the environment and database services that are the same in every version.
// Version-dependent ones are in HostVersion.hpp.
#pragma once
#include "HostVersion.hpp"

constexpr API_Selector APIEnv_IsSuspendGroupOnID = MakeSelector("ISSG");

constexpr API_Selector APIDb_GetOwnWindowsID = MakeSelector("GWID");
constexpr API_Selector APIDb_NewWindowID = MakeSelector("NWIN");
constexpr API_Selector APIDb_GetCurrentDatabaseID = MakeSelector("GDAT");
constexpr API_Selector APIDb_ResetCurrentWindowID = MakeSelector("RWIN");
constexpr API_Selector APIDb_ChangeCurrentDatabaseID = MakeSelector("CDAT");
constexpr API_Selector APIDb_AddTextWindowContentID = MakeSelector("ATEX");
