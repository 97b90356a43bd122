// Library-part parameter values as requests carry them: lists of {id, value}
// objects, read into JsonGdlParameter records. Values are kept in the request's
// units; whoever writes them into the host converts.
#pragma once
#include "GS/Array.hpp"
#include "GS/Types.hpp"
#include "RequestStatus.hpp"

#include <json/json.h>

#include <string>

struct JsonGdlParameter {
    static constexpr USize kIdMaxBytes = 63;
    static constexpr USize kStringMaxBytes = 255;

    char id[kIdMaxBytes + 1] = {0};               // UTF-8, cut at a whole character
    char stringValue[kStringMaxBytes + 1] = {0};  // UTF-8, cut at a whole character; empty unless a text
    double numberValue = 0.0;                     // a boolean 1 or 0, null 0; 0 for texts and arrays
    GS::Array<GS::Array<std::string>> stringArray;  // rows of UTF-8 texts
    GS::Array<GS::Array<double>> numberArray;       // rows of numbers
};

// Reads the list under key of object (LOAD and LOAD-MODULES: "attributes") into
// target, which is emptied first. Not an array: Status::OK without required,
// else Status::JsonFormat. A malformed element ends the read with
// Status::JsonFormat; the records before it stay in target. On that result the
// response holds the reader's status text. Progress goes to the verbose channel.
AddonResult ReadRequestAttributes(const Json::Value& object, const char* key, GS::Array<JsonGdlParameter>& target,
                                  std::string& response, bool required);

// The attributeList of a legacy UPDATE item: texts and numbers only, arrays and
// objects passed over, no lines. False when an element is neither an object nor
// null or its id is not a text (target then holds the records before it).
bool ReadLegacyAttributeList(const Json::Value& list, GS::Array<JsonGdlParameter>& target);
