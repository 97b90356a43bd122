// The local file name of a library file's URL: the URL's last path segment,
// without query and fragment, percent-decoded and then checked, so that the
// name can only ever be one new entry of the library folder itself.
#pragma once
#include <string>

namespace Library {

struct FileNameOfUrl {
    bool ok = false;
    std::string name;    // UTF-8, when ok
    std::string reason;  // why the URL gives no usable name, when not ok
};

FileNameOfUrl LibraryFileNameOfUrl(const std::string& url);

// A decoded name that may stand for a file of its own in a folder on this system
// and on Windows: reason says why not ("" when it may).
std::string RefusedFileNameReason(const std::string& name);

}  // namespace Library
