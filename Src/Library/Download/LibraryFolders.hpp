// The host's library list: the local library folder added to it, or the
// libraries reloaded when the folder is listed already.
#pragma once
#include "Api/ACAPI.hpp"
#include "IO/Location.hpp"

// Adds the folder to the host's library list unless it is listed; added tells
// which. Errors are logged by name and given back; 0 on success.
GSErrCode AddLibraryFolder(const IO::Location& folder, bool& added);

// Asks the host to load its libraries again; the host's error, 0 on success.
GSErrCode ReloadLibraries();
