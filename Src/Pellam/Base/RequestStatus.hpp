// Request statuses and their status reply texts, and the add-on's own results.
// Host error codes (GSErrCode), the add-on's results and the request statuses are
// three number spaces: each has its own type, so that one cannot be given where
// another is meant without saying so.
#pragma once
#include "GS/Types.hpp"

#include <iosfwd>
#include <string>

// What a request is answered with. No integer converts to one, nor it to an integer.
enum class RequestStatus : UInt16 {};

namespace Status {
constexpr RequestStatus OK{0};
constexpr RequestStatus LibraryDownload{1};
constexpr RequestStatus LibPart{2};
constexpr RequestStatus Toolbox{3};
constexpr RequestStatus SettingsDialog{4};
constexpr RequestStatus ParameterChange{5};
constexpr RequestStatus JsonFormat{6};
constexpr RequestStatus ElementList{7};
constexpr RequestStatus MissingUuid{8};
constexpr RequestStatus RequestError{9};
constexpr RequestStatus ElementDatabase{10};
constexpr RequestStatus Selection{11};
constexpr RequestStatus Attribute{12};
constexpr RequestStatus MemoryFull{13};
constexpr RequestStatus MissingJsonValue{14};
constexpr RequestStatus Unknown{9999};
}  // namespace Status

// The number a status carries into a reply or a log line.
constexpr UInt16 StatusCode(RequestStatus status) { return static_cast<UInt16>(status); }

// What the add-on's readers, importers and command bodies give, in the statuses'
// numbers. Every status is a result; a host error code becomes one only through
// AddonResultOf, and a result becomes a status only through AsStatus.
class AddonResult {
public:
    constexpr AddonResult(RequestStatus status) : code(StatusCode(status)) {}  // NOLINT: every status is a result

    // The number a result carries into a log line or a comparison with a host's own.
    constexpr Int32 Code() const { return code; }
    // True for a failure, so that "if (AddonResult r = Read(...)) return r;" passes the first one on.
    constexpr explicit operator bool() const { return code != 0; }
    // The status the request is answered with, of the same number.
    constexpr RequestStatus AsStatus() const { return static_cast<RequestStatus>(static_cast<UInt16>(code)); }

    friend constexpr bool operator==(AddonResult a, AddonResult b) { return a.code == b.code; }
    friend constexpr bool operator!=(AddonResult a, AddonResult b) { return a.code != b.code; }

private:
    constexpr explicit AddonResult(Int32 value) : code(value) {}
    friend AddonResult AddonResultOf(GSErrCode code, RequestStatus failure);

    Int32 code;
};

// The one way from a host error code to an add-on result: NoError, and the
// add-on's own numbers that a few host-code functions give (Status::Selection of
// the single selected library part, Status::Attribute of the story update), stay
// as they are; any other code becomes the caller's failure (Status::ElementList
// or Status::ElementDatabase for the model commands). A host code cut to 16 bits
// could otherwise read as another status, or as success.
AddonResult AddonResultOf(GSErrCode code, RequestStatus failure);

std::ostream& operator<<(std::ostream& out, RequestStatus status);
std::ostream& operator<<(std::ostream& out, AddonResult result);

std::string GetStatusJSON(RequestStatus status);
// "{"status":"ERR","message":"<message>"}" for the dispatcher's own texts.
std::string ErrorStatusText(const char* message);

extern const char* const kStatusOK;  // {"status":"OK"}
