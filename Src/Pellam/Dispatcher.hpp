// The request dispatcher: every request of the companion browser ends here.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"
#include "Win/WinTypes.hpp"

#include <json/json.h>

#include <string>
#include <string_view>

RequestStatus ProcessRequest(HWND browserWindow, std::string request, std::string& response, std::string pluginName,
                             std::string pluginVersion);

// What one request's steps may use besides the request itself.
struct RequestContext {
    HWND browserWindow;
    const std::string& pluginName;
    const std::string& pluginVersion;
    std::string_view verb;  // the verb of the table row that runs, so steps shared by verbs need not read it again
};

// A request member read with the dispatcher's default: the integer 0 when absent.
inline Json::Value Member(const Json::Value& object, const char* key) { return object.get(key, Json::Value(0)); }
