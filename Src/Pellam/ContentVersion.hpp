// GET-CONTENT-VERSION: the "version" parameter of the one selected library-part element.
#pragma once
#include "Pellam/Base/RequestStatus.hpp"

#include <string>

// Status::OK with the version text (not JSON: "{version: 2.000000}", or
// "{ version: 0 }" without such a parameter); Status::Selection with the alert, or
// Status::ElementDatabase, leaving the response empty.
RequestStatus ContentVersionReply(std::string& response);
