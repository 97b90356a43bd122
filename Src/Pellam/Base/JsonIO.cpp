#include "JsonIO.hpp"

// The classic reader and writer are what the exchange formats were made with;
// the library marks them deprecated, which is no concern here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

Json::Value ParseJson(const std::string& text, bool collectComments)
{
    Json::Reader reader;
    Json::Value root;
    reader.parse(text, root, collectComments);
    return root;
}

std::string WriteJson(const Json::Value& value)
{
    Json::FastWriter writer;
    return writer.write(value);
}

std::string WriteJsonWithoutLineEnd(const Json::Value& value)
{
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    return writer.write(value);
}

#pragma GCC diagnostic pop
