// Request statuses and their status reply texts.
#pragma once
#include "GS/Types.hpp"

#include <string>

using RequestStatus = UInt16;

namespace Status {
constexpr RequestStatus OK = 0;
constexpr RequestStatus LibraryDownload = 1;
constexpr RequestStatus LibPart = 2;
constexpr RequestStatus Toolbox = 3;
constexpr RequestStatus SettingsDialog = 4;
constexpr RequestStatus ParameterChange = 5;
constexpr RequestStatus JsonFormat = 6;
constexpr RequestStatus ElementList = 7;
constexpr RequestStatus MissingUuid = 8;
constexpr RequestStatus RequestError = 9;
constexpr RequestStatus ElementDatabase = 10;
constexpr RequestStatus Selection = 11;
constexpr RequestStatus Attribute = 12;
constexpr RequestStatus MemoryFull = 13;
constexpr RequestStatus MissingJsonValue = 14;
constexpr RequestStatus Unknown = 9999;
}  // namespace Status

std::string GetStatusJSON(RequestStatus status);
// "{"status":"ERR","message":"<message>"}" for the dispatcher's own texts.
std::string ErrorStatusText(const char* message);

extern const char* const kStatusOK;  // {"status":"OK"}
