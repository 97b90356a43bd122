// The results the attribute readers give: a refusal with its verbose line, and
// what the host's create of a named attribute came to, with its command-log lines.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/UniString.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <optional>

// Reports the line on the verbose channel and gives the status (a malformed request unless told).
AddonResult Refuse(const char* line, RequestStatus status = Status::JsonFormat);

// How one kind's create lines read: "Info: <kind> <verb> success: ..." and
// "Warning: <kind> is exist: ...".
struct CreateLines {
    const char* kind;         // "Fill", "Building Material", ...
    const char* verb;         // "import", or "create"
    bool successAfterExists;  // the success line follows the exists line too
};

// Logs what the create came to and gives its result: made (Status::OK); the name
// is taken and the existing attribute, whose index the host gave back, is used
// unchanged (Status::OK); refused (Status::Attribute). The lines carry "#<sender id> -> <index>", or "#<index>" when
// there is no sender id.
AddonResult LogCreateResult(GSErrCode err, const CreateLines& lines, const GS::UniString& name,
                            std::optional<Int32> senderId, API_AttributeIndex index);
