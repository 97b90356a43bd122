// The project file's text: JSON with numbers in their shortest form that reads
// back to the same double, small lists on one line, and a compact form for the
// one-line elements.
#pragma once
#include <json/json.h>

#include <string>

namespace Sim::ProjectJson {

// indent < 0: all on one line; otherwise pretty, nested lines indented from that level.
void AppendJson(std::string& out, const Json::Value& value, int indent);

}  // namespace Sim::ProjectJson
