#include "LibraryFolders.hpp"

#include "Api/APILibraries.hpp"
#include "GS/Array.hpp"
#include "Pellam/Base/Log.hpp"

namespace {

// A location the host can take as a library folder: a whole path of this file system.
bool IsLegalFolderLocation(const GS::UniString& path)
{
    if (path.IsEmpty() || path[0] != u'/') return false;
    for (char16_t c : path.Units())
        if (c == u'\0') return false;
    return true;
}

}  // namespace

GSErrCode AddLibraryFolder(const IO::Location& folder, bool& added)
{
    added = false;
    GS::Array<API_LibraryInfo> libraries;
    GSErrCode err = ACAPI_Environment(APIEnv_GetLibrariesID, &libraries, nullptr, nullptr);
    if (err != NoError) {
        Log("Error: Cannot get Libraries: #%s", GetErrorName(err));
        return err;
    }
    GS::UniString path;
    folder.ToPath(&path);
    if (!IsLegalFolderLocation(path)) {
        Log("Error: Libray folder is not valid: '%s'", path.ToCStr(GS::CC_Default).c_str());
        return APIERR_GENERAL;
    }
    for (const API_LibraryInfo& library : libraries) {
        GS::UniString listed;
        library.location.ToPath(&listed);
        if (listed == path) return NoError;
    }
    API_LibraryInfo record;
    record.location = folder;
    libraries.Push(record);
    added = true;
    err = ACAPI_Environment(APIEnv_SetLibrariesID, &libraries, nullptr, nullptr);
    if (err != NoError) {
        Log("Error: Cannot load Libraries: #%s\n", GetErrorName(err));
        return err;
    }
    return NoError;
}

GSErrCode ReloadLibraries()
{
    GSErrCode err = ACAPI_Environment(APIDo_ReloadLibrariesID, nullptr, nullptr, nullptr);
    if (err != NoError) {
        Log("Error in APIDo_ReloadLibrariesID: %s\n", GetErrorName(err));
        return err;
    }
    return NoError;
}
