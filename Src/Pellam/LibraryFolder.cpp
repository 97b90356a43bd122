// The local library folder: a folder of the resource's name in the host's
// special location 6, made when missing.
#include "ConfigFiles.hpp"

#include "IO/Location.hpp"
#include "Log.hpp"

GSErrCode GetLibraryFolderPath(GS::UniString& path)
{
    GS::UniString name;
    if (ACAPI_Resource_GetLocUStr(&name, 32530, 4, ACAPI_GetOwnResModule()) != NoError) {
        Log("Error: ACAPI_Resource_GetLocUStr");
        return APIERR_GENERAL;
    }
    IO::Location location;
    IO::fileSystem.GetSpecialLocation(IO::FileSystem::UserDocuments, &location);
    IO::Folder folder(location);
    if (!folder.Contains(IO::Name(name))) {
        GSErrCode err = folder.CreateFolder(IO::Name(name), 2);
        if (err != NoError) {
            Log("Error: CreateFolder: #%s", GetErrorName(err));
            return err;
        }
    }
    location.AppendToLocal(IO::Name(name));
    // An entry of that name that is no folder cannot take library files.
    if (IO::Folder(location).GetStatus() != IO::NoErr) {
        Log("Error: the library folder is not a folder: %s", name.ToCStr(GS::CC_Default).c_str());
        return APIERR_GENERAL;
    }
    location.ToPath(&path);
    return NoError;
}
