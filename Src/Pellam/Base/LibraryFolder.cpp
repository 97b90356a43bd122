// The local library folder: a folder of the resource's name in the host's
// special location 6, made when missing.
#include "LibraryFolder.hpp"

#include "GS/TextHelpers.hpp"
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
    location.ToPath(&path);
    // An entry of that name that is no folder cannot take library files; the user
    // is told, or the menu command would silently do nothing.
    if (IO::Folder(location).GetStatus() != IO::NoErr) {
        Log("Error: the library folder is not a folder: %s", name.ToCStr(GS::CC_Default).c_str());
        ShowAlert(GS::FormatText(kLogLineMax,
                                 "Error: the library folder is not a folder, remove or rename this file: %s",
                                 path.ToCStr(GS::CC_Default).c_str())
                      .c_str());
        path.Clear();
        return APIERR_GENERAL;
    }
    return NoError;
}
