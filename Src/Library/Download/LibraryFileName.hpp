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

// url: UTF-8.
FileNameOfUrl LibraryFileNameOfUrl(const std::string& url);

// The URL (UTF-8) as it is sent: the bytes outside ASCII of its path and query
// percent-encoded; the host name, existing escapes and everything else unchanged.
std::string TransferUrl(const std::string& url);

// Windows takes a path of fewer characters than this (MAX_PATH counts the
// terminating NUL).
constexpr size_t kMaxNativePathCharacters = 260;

// The characters (UTF-16 units, as Windows counts them) of a UTF-8 path.
size_t NativePathCharacters(const std::string& utf8Path);

// A decoded name that may stand for a file of its own in a folder on this system
// and on Windows: reason says why not ("" when it may).
std::string RefusedFileNameReason(const std::string& name);

}  // namespace Library
