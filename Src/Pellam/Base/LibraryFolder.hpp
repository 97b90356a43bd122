// The local library folder: a folder of the resource's name in the host's special
// location 6, made when missing. The downloads, the library-file copies of the
// model exchange and the menu all put their files there.
#pragma once
#include "Api/ACAPI.hpp"

GSErrCode GetLibraryFolderPath(GS::UniString& path);
