/*
 * Refuses an operation: a verbose report line names it, and the caller's failure status becomes
 * both reply and result.
 */
#include "PendingOperation.hpp"

#include "GS/TextHelpers.hpp"
#include "Log.hpp"

RequestStatus AnswerPending(const char* operation, RequestStatus failure, std::string& response)
{
    ReportVerbose(GS::FormatText(kLogLineMax, "Error: %s is not available in this build.", operation).c_str());
    response = GetStatusJSON(failure);
    return failure;
}
