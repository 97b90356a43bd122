// Library files named by URL, fetched into the local library folder, which is
// then added to the host's library list or, when listed already, reloaded.
// Every failure is shown at once as an alert line and given back as false.
//
// A file is fetched only when the folder holds no entry of its name yet; a
// download is written to a temporary file and takes the name only when it is
// complete and sound, so an entry of the folder always stands for a good file.
#pragma once
#include "GS/Array.hpp"
#include "GS/UniString.hpp"
#include "IO/Location.hpp"

#include <string>

// URLs are UTF-8 on every road; what lies outside ASCII in their path and query
// is percent-encoded for the transfer, and their file names are decoded from it.

// Fetches the URL into the file at targetPath (both UTF-8): true when the whole
// body, with a 2xx status, is in that file.
bool DownloadFile(const std::string& url, const std::string& targetPath);

// Fetches the URL into the library folder under the URL's file name, unless an
// entry of that name is there already. file: the file's location, set once the
// name is known. True when the file is present afterwards.
bool DownloadLibraryFile(const std::string& url, IO::Location& file);

// One file, then the library folder added to the host's libraries or reloaded.
bool DownloadAndLoadLibrary(const std::string& url);

// Every file of the list, in order (the first failure ends the list: files
// fetched before it stay, the library list is left alone), then the library
// folder added or reloaded, also for an empty list. Two URLs that give one file
// name: the first is kept, the second logs a "Warning:" line.
bool DownloadAndLoadLibraries(const GS::Array<GS::UniString>& urls);
