#include "Log.hpp"

#include "AddonState.hpp"
#include "Api/ACAPI.hpp"
#include "GS/Debug.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Formats into the log's 512-byte line: at most 511 characters survive.
std::string FormatLine(const char* format, va_list args)
{
    char buffer[kLogLineMax + 1];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return std::string();
    return std::string(buffer);
}

std::vector<std::string>* logCapture = nullptr;

void AppendToLog(const std::string& line) { State().commandLog.Push(GS::UniString(line, GS::CC_Default)); }

const char kSeparator[] = "---------------------------------------------------------------";  // 63

void LogBanner(const char* format, const GS::UniString& name)
{
    LogSeparator();
    Log(format, name.ToCStr(GS::CC_Default).c_str());
    LogSeparator();
}

}  // namespace

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = FormatLine(format, args);
    va_end(args);
    if (logCapture != nullptr) logCapture->push_back(std::move(line));
    else AppendToLog(line);
}

std::vector<std::string>* SetLogCapture(std::vector<std::string>* into)
{
    std::vector<std::string>* previous = logCapture;
    logCapture = into;
    return previous;
}

void LogAndReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = FormatLine(format, args);
    va_end(args);
    AppendToLog(line);
    ACAPI_WriteReport("%s", true, line.c_str());
}

void DebugPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = FormatLine(format, args);
    va_end(args);
    // The host's debug output takes text as it comes: without its line end, the lines run together.
    DBPrintf("%s\n", line.c_str());
}

void ReportVerbose(const char* text)
{
    if (!State().verboseMode || text == nullptr) return;
    ACAPI_WriteReport("%s", false, GS::UniString(text, GS::CC_Default).ToCStr(GS::CC_Default).c_str());
}

void ShowAlert(const char* text)
{
    if (text == nullptr) return;
    ACAPI_WriteReport("%s", true, GS::UniString(text, GS::CC_Default).ToCStr(GS::CC_Default).c_str());
}

void ClearLog() { State().commandLog.Clear(); }

void LogSeparator() { Log("%s", kSeparator); }

void LogStart(const GS::UniString& name) { LogBanner("%s Start", name); }
void LogSuccess(const GS::UniString& name) { LogBanner("%s Success", name); }
void LogFailed(const GS::UniString& name) { LogBanner("%s Failed", name); }
