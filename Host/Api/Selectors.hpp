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

// Tools and stories (environment) and the plan's database offset (database).
constexpr API_Selector APIEnv_SetToolBoxID = MakeSelector("STBX");            // par1: const API_ToolBoxItem*
constexpr API_Selector APIEnv_OpenToolSettingsID = MakeSelector("SETD");      // par1: const API_ToolBoxItem*
constexpr API_Selector APIEnv_GetStorySettingsID = MakeSelector("GSTO");      // par1: API_StoryInfo*
constexpr API_Selector APIEnv_ChangeStorySettingsID = MakeSelector("CSTO");   // par1: const API_StoryCmdType*
constexpr API_Selector APIDb_GetOffsetID = MakeSelector("GOFF");              // par1: API_Coord*

// Runs the parameter script of a door, window, object or lamp after its
// parameters were written. par1: const API_Element* (the element), par2: const UInt32* (flags).
constexpr API_Selector APIAny_RunParamScriptID = MakeSelector("RPAS");
