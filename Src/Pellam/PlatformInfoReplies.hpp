// The host and project information replies, built as text in their fixed form.
#pragma once
#include <string>

// GET-CAD-PLATFORM: host, host version, language and plugin; always whole, valid JSON.
std::string CadPlatformReply(const std::string& pluginName, const std::string& pluginVersion);
// GET-PROJECT-METADATA: the project notes as one JSON object without blanks.
std::string ProjectMetadataReply();
