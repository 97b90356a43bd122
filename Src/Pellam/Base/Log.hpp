// The add-on's output channels: the command log, the report window (plain,
// verbose or with an alert) and the host's debug output. The log's text window
// is the shell's (Pellam/LogWindow.hpp).
// Finished texts are always passed as arguments, never as formats.
#pragma once
#include "GS/Types.hpp"
#include "GS/UniString.hpp"

#include <string>
#include <vector>

#define TOLVANE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

constexpr USize kLogLineMax = 511;

void Log(const char* format, ...) TOLVANE_PRINTF(1, 2);
void LogAndReport(const char* format, ...) TOLVANE_PRINTF(1, 2);
void DebugPrintf(const char* format, ...) TOLVANE_PRINTF(1, 2);
void ReportVerbose(const char* text);
void ShowAlert(const char* text);

// While set, the lines of Log go into the vector instead of the command log (a reader
// that gives them again later, where they belong); gives the previous setting.
std::vector<std::string>* SetLogCapture(std::vector<std::string>* into);

void ClearLog();
void LogSeparator();
void LogStart(const GS::UniString& name);
void LogSuccess(const GS::UniString& name);
void LogFailed(const GS::UniString& name);

const char* GetErrorName(GSErrCode code);
