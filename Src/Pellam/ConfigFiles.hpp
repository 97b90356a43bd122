// "config.ini" beside the add-on file, the application-settings file beside the
// add-on module, and the local library folder.
#pragma once
#include "Api/ACAPI.hpp"

#include <string>

void ReadConfigIni();
// Takes the next line (up to LF, or to the end) and moves the position past it.
void ReadConfigLine(const char*& position, const char* end, std::string& line);
// UTF-8 to the host's 8-bit code 1; a line that does not convert stays unchanged.
void ConvertConfigLine(const std::string& line, std::string& out);
// The keys of one converted line.
void ApplyConfigLine(std::string line);

void ReadAppSettings(const std::wstring& path);

GSErrCode GetLibraryFolderPath(GS::UniString& path);
