// "config.ini" beside the add-on file and the application-settings file beside the
// add-on module. The local library folder's path is the base's; it comes along for
// the shell's callers.
#pragma once
#include "Api/ACAPI.hpp"
#include "Pellam/Base/LibraryFolder.hpp"

#include <string>

void ReadConfigIni();
// Takes the next line (up to LF, or to the end) and moves the position past it.
void ReadConfigLine(const char*& position, const char* end, std::string& line);
// UTF-8 to the host's 8-bit code 1; a line that does not convert stays unchanged.
void ConvertConfigLine(const std::string& line, std::string& out);
// The keys of one converted line.
void ApplyConfigLine(std::string line);

void ReadAppSettings(const std::wstring& path);
