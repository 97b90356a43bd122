// The host's library list: the folders the host loads library parts from, set
// whole by the add-on and loaded again on request. Every load (a new list or a
// reload) is counted, so tests can tell which of the two a request asked for.
#pragma once
#include "Host.hpp"

#include <string>
#include <vector>

namespace Sim {

struct LibraryRecord {
    std::string path;  // UTF-8
    std::string name;
    Int32 libraryType = 0;
    Int32 options = 0;
    std::string serverUrl;
    std::string userName;
};

class LibraryList : public CopyableComponent<LibraryList> {
public:
    std::vector<LibraryRecord> libraries;
    int listsSet = 0;  // lists given to the host
    int reloads = 0;   // reloads asked for
    // Raised by every list set and every reload: library parts loaded from a
    // folder are current as of this count.
    int loadCount = 0;

    bool Lists(const std::string& path) const;
};

LibraryList& GetLibraryList();

}  // namespace Sim
