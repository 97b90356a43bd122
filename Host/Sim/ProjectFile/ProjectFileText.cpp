/*
 * Turns a JSON tree into text by recursion, appending to the caller's string. The indent carries
 * both the depth and the mode: a negative one keeps everything beneath on one line. Once the
 * caller or a small list has chosen that mode it is passed down as -1 and never left further in.
 * Object members come out sorted by key, as jsoncpp keeps them, and not in the order they were
 * added.
 */
#include "ProjectFileText.hpp"

#include "GS/TextHelpers.hpp"

#include <charconv>

namespace Sim::ProjectJson {

namespace {

void AppendString(std::string& out, const std::string& text)
{
    out.push_back('"');
    GS::AppendJsonEscaped(out, text);
    out.push_back('"');
}

void AppendReal(std::string& out, double value)
{
    char buffer[32];
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so the buffer has room. No terminator is written, which is why the text is built up to
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string text(buffer, result.ptr);
    out += text;
    // 3.0 is written as 3 and gets the ending, while 0.5 and 1e+20 already read as reals.
    if (text.find_first_of(".e") == std::string::npos) out += ".0";  // stays a real when read back
}

// A list of plain values (or of such small lists, as points) goes on one line.
bool IsSmall(const Json::Value& value)
{
    // The length of the outer list does not count, only that of lists inside it: [[0, 0], [1, 2]]
    // is small, but an inner list of five items or any object makes the whole list not small.
    if (value.isArray()) {
        for (const Json::Value& v : value)
            if (v.isObject() || (v.isArray() && !IsSmall(v)) || (v.isArray() && v.size() > 4)) return false;
        return true;
    }
    return !value.isObject();
}

void Newline(std::string& out, int indent)
{
    out.push_back('\n');
    out.append(static_cast<size_t>(indent) * 2, ' ');
}

}  // namespace

void AppendJson(std::string& out, const Json::Value& value, int indent)
{
    const bool pretty = indent >= 0;
    switch (value.type()) {
        case Json::nullValue: out += "null"; break;
        case Json::intValue: out += std::to_string(value.asLargestInt()); break;
        case Json::uintValue: out += std::to_string(value.asLargestUInt()); break;
        case Json::realValue: AppendReal(out, value.asDouble()); break;
        case Json::stringValue: AppendString(out, value.asString()); break;
        case Json::booleanValue: out += value.asBool() ? "true" : "false"; break;
        case Json::arrayValue: {
            const bool inline_ = !pretty || IsSmall(value);
            out.push_back('[');
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                if (i > 0) out += inline_ ? ", " : ",";
                if (!inline_) Newline(out, indent + 1);
                AppendJson(out, value[i], inline_ ? -1 : indent + 1);
            }
            if (!inline_ && value.size() > 0) Newline(out, indent);
            out.push_back(']');
            break;
        }
        case Json::objectValue: {
            out.push_back('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += pretty ? "," : ", ";
                first = false;
                if (pretty) Newline(out, indent + 1);
                AppendString(out, it.name());
                out += ": ";
                AppendJson(out, *it, pretty ? indent + 1 : -1);
            }
            // An empty object stays {} with no line break inside.
            if (pretty && !value.empty()) Newline(out, indent);
            out.push_back('}');
            break;
        }
    }
}

}  // namespace Sim::ProjectJson
