// The document target's requests for one input: the input read as the dispatcher
// reads a request (comments allowed, a partly read text kept as far as it was
// read), and an object root sent as the document of LOAD-PROJECT and, from the
// same start, of UPDATE-PROJECT. Shared with the test that keeps the seeds accepted.
#pragma once
#include "Pellam/Base/JsonIO.hpp"

#include <json/json.h>

#include <exception>
#include <string>
#include <vector>

namespace FuzzHarness {

inline const char* const kDocumentVerbs[] = {"LOAD-PROJECT", "UPDATE-PROJECT"};

inline std::vector<std::string> DocumentRequests(const std::string& input)
{
    Json::Value document;
    try {
        document = ParseJson(input, true);
    } catch (const std::exception&) {
        return {};  // the dispatcher refuses it before any verb
    }
    if (!document.isObject()) return {};
    std::vector<std::string> requests;
    for (const char* verb : kDocumentVerbs) {
        document["verb"] = verb;
        requests.push_back(WriteJsonWithoutLineEnd(document));
    }
    return requests;
}

}  // namespace FuzzHarness
