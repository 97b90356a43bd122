// Library part files as this host keeps them in a library folder: a small text
// form of one part (its ids, names, default sizes and simple default
// parameters). Whenever the library list is set or reloaded, the host loads the
// files of every listed folder, so a part that a download or a copy put there is
// found by its unique id afterwards.
#pragma once
#include "LibraryParts.hpp"

#include <string>

namespace Sim {

// The file's first line.
extern const char* const kLibraryPartFileSign;

// The part as a file's text (simple parameters only; arrays are left out).
std::string LibraryPartFileText(const SimLibPart& part);
// Writes the part's file at path (UTF-8); false when the file cannot be written.
bool WriteLibraryPartFile(const std::string& path, const SimLibPart& part);
// Reads a part file; false for any other file (the part then is left as it was).
bool ReadLibraryPartFile(const std::string& path, SimLibPart& part);

// Loads the part files of every listed folder (their subfolders too) that
// are not loaded yet: a part whose main GUID the library holds already stays as
// it is. Gives the number of parts added.
int LoadListedLibraryFolders();

}  // namespace Sim
