// The exchange documents the benchmarks write and send: files, the compact text, and
// an export's surfaces in the keys the reader takes.
#pragma once
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The compact writer's text without its final line end, as a request carries it.
inline std::string Compact(const Json::Value& value)
{
    std::string text = Json::FastWriter().write(value);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The surfaces are written with capitalised keys and read in lower camel case (as
// the demo's round trip sends them back).
inline Json::Value ReaderSurface(const Json::Value& surface)
{
    Json::Value out(Json::objectValue);
    for (const std::string& key : surface.getMemberNames()) {
        Json::Value value = surface[key];
        if (value.isObject()) {
            Json::Value lowered(Json::objectValue);
            for (const std::string& k : value.getMemberNames()) {
                if (k == "Type") continue;
                std::string l = k;
                std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
                lowered[l] = value[k];
            }
            value = lowered;
        }
        std::string name = key;
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        out[name] = value;
    }
    return out;
}
