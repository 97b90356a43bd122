#include "RequestStatus.hpp"

#include <ostream>

const char* const kStatusOK = "{\"status\":\"OK\"}";

namespace {

const char* StatusMessage(RequestStatus status)
{
    switch (status) {
        case Status::LibraryDownload: return "object library download error";
        case Status::LibPart: return "libpart handling error";
        case Status::Toolbox: return "toolbox setting error";
        case Status::SettingsDialog: return "object settings dialog error";
        case Status::ParameterChange: return "parameter change error";
        case Status::JsonFormat: return "json format error";
        case Status::ElementList: return "element list error";
        case Status::MissingUuid: return "missing uuid error";
        case Status::RequestError: return "request error";
        case Status::ElementDatabase: return "element database error";
        case Status::Selection: return "selection error";
        case Status::Attribute: return "attribute error";
        case Status::MemoryFull: return "memory full";
        case Status::MissingJsonValue: return "missing json value";
        default: return "unknown error";
    }
}

}  // namespace

std::string ErrorStatusText(const char* message)
{
    return std::string("{\"status\":\"ERR\",\"message\":\"") + message + "\"}";
}

std::string GetStatusJSON(RequestStatus status)
{
    if (status == Status::OK) return kStatusOK;
    return ErrorStatusText(StatusMessage(status));
}

AddonResult AddonResultOf(GSErrCode code, RequestStatus failure)
{
    if (code == StatusCode(Status::Unknown) ||
        (code >= StatusCode(Status::OK) && code <= StatusCode(Status::MissingJsonValue)))
        return AddonResult(code);
    return failure;
}

std::ostream& operator<<(std::ostream& out, RequestStatus status) { return out << StatusCode(status); }

std::ostream& operator<<(std::ostream& out, AddonResult result) { return out << result.Code(); }
