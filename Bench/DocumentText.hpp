// The exchange documents the benchmarks write and send: files, the compact text, and
// an export's surfaces in the keys the reader takes.
#pragma once
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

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

// An export turned into the LOAD-PROJECT request that sends it back (its surfaces in
// the reader's keys).
inline Json::Value LoadDocument(Json::Value exported)
{
    exported["verb"] = "LOAD-PROJECT";
    for (Json::Value& s : exported["Attributes"]["Surfaces"]) s = ReaderSurface(s);
    return exported;
}

// The UPDATE-PROJECT of percent % of a loaded document's elements: every k-th element
// of each kind, changed by one placement value.
inline Json::Value UpdateDocument(const Json::Value& loaded, int percent)
{
    Json::Value update(Json::objectValue);
    update["verb"] = "UPDATE-PROJECT";
    for (const char* member : {"plainIntelligentObject", "Attributes", "Levels"}) update[member] = loaded[member];
    const char* const kinds[] = {"Walls", "Slabs", "Roofs", "Openings", "Objects"};
    for (const char* section : {"ElementsToCreate", "ElementsToModify", "ElementsToDelete"})
        for (const char* kind : kinds) update[section][kind] = Json::Value(Json::arrayValue);
    const auto every = static_cast<Json::ArrayIndex>(100 / percent);
    for (const char* kind : kinds) {
        const Json::Value& all = loaded["ElementsToCreate"][kind];
        for (Json::ArrayIndex i = 0; i < all.size(); i += every) {
            Json::Value e = all[i];
            Json::Value& p = e["placementInfo"];
            if (p.isMember("height")) p["height"] = p["height"].asDouble() + 100.0;
            else if (p.isMember("thickness")) p["thickness"] = p["thickness"].asDouble() + 10.0;
            else if (p.isMember("rotationZ")) p["rotationZ"] = p["rotationZ"].asDouble() + 5.0;
            update["ElementsToModify"][kind].append(e);
        }
    }
    return update;
}

// Where a benchmark keeps the model of n elements and the requests made of it.
inline std::string RootOf(const std::string& dir, int n) { return dir + "/root-" + std::to_string(n); }
inline std::string LoadFile(const std::string& dir, int n) { return dir + "/load-" + std::to_string(n) + ".json"; }
inline std::string UpdateFile(const std::string& dir, int n, int percent)
{
    return dir + "/update-" + std::to_string(n) + "-" + std::to_string(percent) + ".json";
}

// Writes the LOAD-PROJECT of an exported model and its UPDATE-PROJECTs of 1 % and
// 10 %; false when the export is no document.
inline bool WriteRequestDocuments(const std::string& exported, const std::string& dir, int n)
{
    Json::Value document;
    if (!Json::Reader().parse(exported, document, false) || !document.isObject()) return false;
    document = LoadDocument(std::move(document));
    WriteText(LoadFile(dir, n), Compact(document));
    for (int percent : {1, 10}) WriteText(UpdateFile(dir, n, percent), Compact(UpdateDocument(document, percent)));
    return true;
}
