#include "RequestStatus.hpp"

const char* const kStatusOK = "{\"status\":\"OK\"}";

namespace {

const char* StatusMessage(RequestStatus status)
{
    switch (status) {
        case 1: return "object library download error";
        case 2: return "libpart handling error";
        case 3: return "toolbox setting error";
        case 4: return "object settings dialog error";
        case 5: return "parameter change error";
        case 6: return "json format error";
        case 7: return "element list error";
        case 8: return "missing uuid error";
        case 9: return "request error";
        case 10: return "element database error";
        case 11: return "selection error";
        case 12: return "attribute error";
        case 13: return "memory full";
        case 14: return "missing json value";
        default: return "unknown error";
    }
}

}  // namespace

std::string ErrorStatusText(const char* message)
{
    // The message must not be null and goes between the quotes exactly as given.
    return std::string("{\"status\":\"ERR\",\"message\":\"") + message + "\"}";
}

std::string GetStatusJSON(RequestStatus status)
{
    // Status 11 skips this line and gives {"status":"ERR","message":"selection error"}.
    if (status == Status::OK) return kStatusOK;
    return ErrorStatusText(StatusMessage(status));
}
