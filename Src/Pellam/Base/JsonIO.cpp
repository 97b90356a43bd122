#include "JsonIO.hpp"

// The classic reader and writer are what the exchange formats were made with;
// the library marks them deprecated, which is no concern here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

Json::Value ParseJson(const std::string& text, bool collectComments)
{
    return ParseJson(text.data(), text.data() + text.size(), collectComments);
}

Json::Value ParseJson(const char* begin, const char* end, bool collectComments)
{
    // The reader's parse of a string copies the whole text first; this one reads it in place.
    Json::Reader reader;
    Json::Value root;
    reader.parse(begin, end, root, collectComments);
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
