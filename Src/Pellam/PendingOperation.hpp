// An operation that this build does not offer yet answers with the status of its
// failure, never with a success.
#pragma once
#include "RequestStatus.hpp"

#include <string>

RequestStatus AnswerPending(const char* operation, RequestStatus failure, std::string& response);
