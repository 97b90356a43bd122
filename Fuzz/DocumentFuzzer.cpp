// The input is an exchange document: it is sent as the document of a LOAD-PROJECT
// request and, on the same starting state, of an UPDATE-PROJECT request.
#include "Harness.hpp"

#include <json/json.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHarness::Start();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    const char* text = reinterpret_cast<const char*>(data);
    try {
        if (!reader->parse(text, text + size, &document, nullptr) || !document.isObject()) return 0;
    } catch (const std::exception&) {
        return 0;  // nested beyond the reader's limit
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    for (const char* verb : {"LOAD-PROJECT", "UPDATE-PROJECT"}) {
        document["verb"] = verb;
        FuzzHarness::Reset();
        FuzzHarness::Request(Json::writeString(writer, document));
    }
    return 0;
}
