// The host's library list: one record per library, read and written whole
// through the environment services, and the reload of the libraries.
#pragma once
#include "GS/Types.hpp"
#include "GS/UniString.hpp"
#include "HostVersion.hpp"
#include "IO/Location.hpp"

struct API_LibraryInfo {
    IO::Location location;  // the library's folder
    GS::UniString name;
    Int32 libraryType = 0;  // plain values the add-on leaves zero
    Int32 options = 0;
    GS::UniString serverUrl;
    GS::UniString userName;
};

// par1: GS::Array<API_LibraryInfo>* that receives the list; par2: 0.
constexpr API_Selector APIEnv_GetLibrariesID = MakeSelector("GLIB");
// The list is given back with APIEnv_SetLibrariesID (HostVersion.hpp), par1: const GS::Array<API_LibraryInfo>*.
// No parameters: the host loads its libraries again.
constexpr API_Selector APIDo_ReloadLibrariesID = MakeSelector("RLIB");
