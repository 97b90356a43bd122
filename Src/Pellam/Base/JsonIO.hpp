// Parsing and writing JSON with the library's classic reader and compact writer.
// The compact writer escapes every non-ASCII character, so written documents are ASCII.
#pragma once
#include <json/json.h>

#include <string>

// Parses with Json::Reader; what counts is the kind of the root value it leaves
// (a text that does not start a JSON value leaves null).
Json::Value ParseJson(const std::string& text, bool collectComments = true);
// The same on the text where it stands: the reader makes no copy of it.
Json::Value ParseJson(const char* begin, const char* end, bool collectComments = true);
// Json::FastWriter's one-line form, with its final line end.
std::string WriteJson(const Json::Value& value);
// The same form without the final line end.
std::string WriteJsonWithoutLineEnd(const Json::Value& value);
