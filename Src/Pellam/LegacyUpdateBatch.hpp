// The older request form: a JSON array of UPDATE items, each changing one element
// to a library part. Every item is tried; one composed message names the outcome
// of each.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

#include <string>

// Status::OK with {"status":"OK"} when every item succeeded (an empty batch too);
// else Status::RequestError with the status text whose message lists each item's outcome.
RequestStatus AnswerLegacyUpdateBatch(const Json::Value& items, std::string& response);
