// Every classification item of the project, for making a definition available
// to any element. Failed host calls are logged and returned (never thrown: the
// walk runs inside the host's undoable commands).
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"

namespace Bim {

// Each system's root items, each followed by its descendants (parents before children).
GSErrCode GetAllClassificationItems(GS::Array<API_ClassificationItem>& items);
GSErrCode GatherAllDescendantOfClassification(const API_ClassificationItem& item,
                                              GS::Array<API_ClassificationItem>& items);

}  // namespace Bim

// 0 does nothing; else logs "Error: <call> returned with <APIERR_ name>. At: <file>:<line>"
// and gives the error back.
GSErrCode ReportApiError(GSErrCode error, const char* callText, const char* file, int line);
#define REPORT_API_ERROR(error, callText) ReportApiError((error), (callText), __FILE__, __LINE__)
