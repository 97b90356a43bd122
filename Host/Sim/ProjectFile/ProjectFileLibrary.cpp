// Library parts in index order with their default parameters and their files,
// and the library folder list. A part's file lies under the root: the project
// file names it relative to the root and may carry its text ("content"), which
// the loader writes there; a file outside the root is named by its whole path
// and must exist.
#include "ProjectFileAreas.hpp"

#include "GS/Guid.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Sim::ProjectFile {

namespace {

using ProjectJson::NamedValue;

// Turns the library parts and the library list into JSON and back, naming files relative to a root
// folder where they lie under it. Parts are saved and added in index order, so their order in the
// array is part of the data. PathInFile and PathFromFile are the two directions of one path rule,
// and LoadLibrary also uses PathInFile to test that a carried file stays under the root. Loading
// writes nothing to disk: parts and file texts are collected in Staged, and a bad value ends the
// load through At::Fail.
const NamedValue kPartTypes[] = {{"spec", APILib_SpecID},     {"window", APILib_WindowID},
                                 {"door", APILib_DoorID},     {"object", APILib_ObjectID},
                                 {"lamp", APILib_LampID},     {"room", APILib_RoomID},
                                 {"property", APILib_PropertyID}, {"label", APILib_LabelID},
                                 {"macro", APILib_MacroID}};

// Works on the text of the path alone, so the file need not exist and links are not followed:
// "a/./b/../c" becomes "a/c".
std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// The decoded units are thrown away; what counts is whether decoding succeeds, because a JSON
// string has to hold UTF-8.
bool ValidUtf8(const std::string& bytes)
{
    std::u16string units;
    return GS::DecodeText(bytes, GS::CC_UTF8, units);
}

// The text of a file under the root, when it is one and reads as UTF-8.
bool ReadText(const std::string& path, std::string& text)
{
    // Binary mode keeps line ends as they are on disk, so the carried text is the file's bytes
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return ValidUtf8(text);
}

// A null GUID is written as "", which At::Guid reads back as null.
Json::Value GuidOrNull(const GS::Guid& g) { return g.IsNull() ? Json::Value("") : Json::Value(g.ToString()); }

GS::Guid GsGuid(const At& at) { return APIGuid2GSGuid(at.Guid()); }

}  // namespace

// With root "/p/site", "/p/site/lib/door.gsm" becomes "lib/door.gsm", with forward slashes on
// every platform. "/p/other/x.gsm" would start with ".." and so comes back as it was given. An
// empty relative path means the two share no common base, such as two Windows drives.
std::string PathInFile(const std::string& path, const std::string& root)
{
    if (path.empty() || root.empty()) return path;
    const fs::path relative = fs::path(Normal(path)).lexically_relative(Normal(root));
    if (relative.empty() || *relative.begin() == "..") return path;
    return relative.generic_string();
}

// Reverses PathInFile: "lib/door.gsm" under "/p/site" gives "/p/site/lib/door.gsm". An empty text
// stays empty rather than turning into the root itself.
std::string PathFromFile(const At& at, const std::string& root)
{
    const std::string text = at.Utf8();
    if (text.empty() || fs::path(text).is_absolute()) return text;
    return Normal((fs::path(root) / text).string());
}

Json::Value SaveLibrary(const LibraryPartStore& parts, const std::string& root)
{
    Json::Value out(Json::arrayValue);
    // The store counts its parts from 1, while the JSON array counts from 0.
    for (Int32 i = 1; i <= parts.Count(); ++i) {
        const SimLibPart& p = *parts.At(i);
        Json::Value o(Json::objectValue);
        o["type"] = ProjectJson::NameOrNumber(kPartTypes, p.type);
        o["name"] = ProjectJson::Text(p.name);
        o["fileName"] = ProjectJson::Text(p.fileName);
        const std::string path = p.filePath.ToCStr(GS::CC_UTF8);
        const std::string inFile = PathInFile(path, root);
        o["file"] = inFile;
        std::string content;
        // The content goes along only for a file named relative to the root that reads as UTF-8.
        // Other files are saved by name alone and must exist when the project is loaded.
        if (!inFile.empty() && !fs::path(inFile).is_absolute() && ReadText(path, content)) o["content"] = content;
        o["mainGuid"] = GuidOrNull(p.mainGuid);
        o["revisionGuid"] = GuidOrNull(p.revisionGuid);
        o["parentMainGuid"] = GuidOrNull(p.parentMainGuid);
        o["parentRevisionGuid"] = GuidOrNull(p.parentRevisionGuid);
        o["placeable"] = p.isPlaceable;
        o["params"] = SaveParams(p.defaults);
        out.append(o);
    }
    return out;
}

void LoadLibrary(const At& at, Staged& staged, const std::string& root)
{
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        const At item = at.Item(i);
        item.Object().OnlyMembers({"type", "name", "fileName", "file", "content", "mainGuid", "revisionGuid",
                                   "parentMainGuid", "parentRevisionGuid", "placeable", "params"});
        SimLibPart p;
        if (item.Has("type"))
            p.type = static_cast<API_LibTypeID>(ProjectJson::ValueOfNameOrNumber(kPartTypes, item.Member("type"), INT32_MIN));
        if (item.Has("name")) p.name = item.Member("name").Text();
        if (item.Has("fileName")) p.fileName = item.Member("fileName").Text();
        // The GUIDs are read without a Has test because a missing one reads as null; only the main
        // GUID is then required.
        p.mainGuid = GsGuid(item.Member("mainGuid"));
        if (p.mainGuid.IsNull()) item.Fail("the library part has no main GUID");
        p.revisionGuid = GsGuid(item.Member("revisionGuid"));
        p.parentMainGuid = GsGuid(item.Member("parentMainGuid"));
        p.parentRevisionGuid = GsGuid(item.Member("parentRevisionGuid"));
        if (item.Has("placeable")) p.isPlaceable = item.Member("placeable").Bool();
        if (item.Has("params")) p.defaults = LoadParams(item.Member("params"));
        if (item.Has("file")) {
            const At file = item.Member("file");
            const std::string text = file.Utf8();
            const std::string path = PathFromFile(file, root);
            // The test is made on the resolved path, not just on the text: "lib/../../x.gsm" under
            // "/p/site" resolves to "/p/x.gsm", which PathInFile returns unchanged, so it is
            // refused.
            if (item.Has("content")) {
                // The loader writes only below the root: a file's name in the project
                // file cannot make it write anywhere else.
                if (text.empty() || fs::path(text).is_absolute() || PathInFile(path, root) == path ||
                    PathInFile(path, root).rfind("..", 0) == 0)
                    file.Fail("a file that the project carries must be named relative to the root, inside it");
                // The text is only queued here, and the file's existence is not checked, since it
                // may not have been written yet.
                staged.files.push_back(PendingFile{path, item.Member("content").Utf8()});
            } else if (!text.empty()) {
                // The error_code form reports a failed lookup as a missing file, with its place in
                // the project, instead of throwing a filesystem exception.
                std::error_code ec;
                if (!fs::is_regular_file(path, ec)) file.Fail("the file " + path + " does not exist");
            }
            p.filePath = GS::UniString(path, GS::CC_UTF8);
        }
        staged.libraryParts.Add(p);
    }
}

Json::Value SaveLibraryList(const LibraryList& list, const std::string& root)
{
    Json::Value out(Json::arrayValue);
    for (const LibraryRecord& r : list.libraries) {
        Json::Value o(Json::objectValue);
        o["path"] = PathInFile(r.path, root);
        o["name"] = r.name;
        o["type"] = r.libraryType;
        o["options"] = r.options;
        o["serverUrl"] = r.serverUrl;
        o["userName"] = r.userName;
        out.append(o);
    }
    return out;
}

// Records are appended to what the list already holds. The folder's existence is not checked here.
void LoadLibraryList(const At& at, LibraryList& list, const std::string& root)
{
    for (Json::ArrayIndex i = 0; i < at.Size(); ++i) {
        const At item = at.Item(i);
        item.Object().OnlyMembers({"path", "name", "type", "options", "serverUrl", "userName"});
        LibraryRecord r;
        r.path = PathFromFile(item.Member("path"), root);
        if (item.Has("name")) r.name = item.Member("name").Utf8();
        if (item.Has("type")) r.libraryType = static_cast<Int32>(item.Member("type").Integer(INT32_MIN, INT32_MAX));
        if (item.Has("options")) r.options = static_cast<Int32>(item.Member("options").Integer(INT32_MIN, INT32_MAX));
        if (item.Has("serverUrl")) r.serverUrl = item.Member("serverUrl").Utf8();
        if (item.Has("userName")) r.userName = item.Member("userName").Utf8();
        list.libraries.push_back(r);
    }
}

}  // namespace Sim::ProjectFile
