/*
 * Saves the running host's model as one JSON document and opens such a document again. Saving
 * streams the sections and then the elements into a temporary file that is renamed over the
 * target. Opening parses the text, fills a Staged set of stores, writes the library-part files it
 * carries, and only then moves the stores into the host. Until that last step an error return
 * leaves the host's model as it was.
 */
#include "ProjectFile.hpp"

#include "ProjectFileAreas.hpp"
#include "ProjectFileScan.hpp"
#include "ProjectFileText.hpp"
#include "Sim/Undo.hpp"

#include "Win/StandIn.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace Sim {

namespace {

using ProjectFile::At;

// Small sections pretty-printed at the document's second level.
std::string Section(const Json::Value& value)
{
    std::string text;
    ProjectJson::AppendJson(text, value, 1);
    return text;
}

// Sections are loaded in order of need, whatever their order in the file: properties are read
// against the staged classifications, and the elements come last because they draw on the other
// staged stores. A section that is absent leaves its store as constructed.
void Load(const Json::Value& document, const std::string& root, ProjectFile::Staged& staged)
{
    const At at{document, ""};
    at.Object().OnlyMembers({"format", "version", "stories", "attributes", "classifications", "properties",
                             "libraryParts", "libraries", "elements"});
    // Testing for the member first gives a document without a format the same message as one with
    // a wrong format.
    if (!at.Has("format") || at.Member("format").value != kProjectFormat)
        at.Fail(std::string("this is no project file (its \"format\" must be \"") + kProjectFormat + "\")");
    if (at.Member("version").Integer(INT32_MIN, INT32_MAX) != kProjectFormatVersion)
        at.Member("version").Fail("version " + std::to_string(kProjectFormatVersion) + " is the one known");
    if (at.Has("stories")) ProjectFile::LoadStories(at.Member("stories"), staged.stories);
    if (at.Has("classifications")) ProjectFile::LoadClassifications(at.Member("classifications"), staged.classifications);
    if (at.Has("properties"))
        ProjectFile::LoadProperties(at.Member("properties"), staged.properties, staged.classifications);
    if (at.Has("attributes")) ProjectFile::LoadAttributes(at.Member("attributes"), staged);
    if (at.Has("libraryParts")) ProjectFile::LoadLibrary(at.Member("libraryParts"), staged, root);
    if (at.Has("libraries")) ProjectFile::LoadLibraryList(at.Member("libraries"), staged.libraryList, root);
    if (at.Has("elements")) ProjectFile::LoadElements(at.Member("elements"), staged);
}

// A file written whole under a temporary name, then put in place.
bool WriteWhole(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& error)
{
    std::error_code ec;
    const fs::path target(path);
    // A failure here is not reported by itself; it shows when the temporary file cannot be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) write(out);
        // Buffered data is pushed out before the stream is tested, so that a full disk is noticed
        // here and not after the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + path;
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now, which Windows needs before a file can be
    // renamed. If the rename fails, the temporary file is removed and an error is returned.
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

void WriteProject(std::ostream& out, const std::string& root)
{
    out << "{\n  \"format\": \"" << kProjectFormat << "\",\n  \"version\": " << kProjectFormatVersion << ",\n";
    const PropertyStore& properties = GetProperties();
    const ClassificationStore& classifications = GetClassifications();
    out << "  \"stories\": " << Section(ProjectFile::SaveStories(GetStories())) << ",\n";
    out << "  \"classifications\": " << Section(ProjectFile::SaveClassifications(classifications)) << ",\n";
    out << "  \"properties\": " << Section(ProjectFile::SaveProperties(properties)) << ",\n";
    out << "  \"attributes\": " << Section(ProjectFile::SaveAttributes(GetAttributes(), properties)) << ",\n";
    out << "  \"libraryParts\": " << Section(ProjectFile::SaveLibrary(GetLibraryParts(), root)) << ",\n";
    out << "  \"libraries\": " << Section(ProjectFile::SaveLibraryList(GetLibraryList(), root)) << ",\n";
    // One element a line.
    out << "  \"elements\": [";
    const ElementStore& elements = GetElements();
    bool first = true;
    std::string line;
    for (const API_Guid& guid : elements.All()) {
        out << (first ? "\n    " : ",\n    ");
        first = false;
        line.clear();
        // The level of -1 puts the element on a single line, unlike the level of 1 that Section
        // uses.
        ProjectJson::AppendJson(line, ProjectFile::SaveElement(*elements.Find(guid), classifications, properties), -1);
        out << line;
    }
    // With no elements the bracket closes at once, giving an empty list on one line.
    out << (first ? "]\n}\n" : "\n  ]\n}\n");
}

bool SaveProjectFile(const std::string& path, std::string& error) { return SaveProjectFile(path, Win::RootFolder(), error); }

bool SaveProjectFile(const std::string& path, const std::string& root, std::string& error)
{
    return WriteWhole(path, [&](std::ostream& out) { WriteProject(out, root); }, error);
}

bool OpenProjectFile(const std::string& path, std::string& error) { return OpenProjectFile(path, Win::RootFolder(), error); }

bool OpenProjectFile(const std::string& path, const std::string& root, std::string& error)
{
    std::error_code ec;
    // Asked separately because some platforms open a folder as a stream without complaint and fail
    // only on reading. The error_code form keeps a missing path from throwing.
    if (fs::is_directory(path, ec)) {
        error = path + ": it is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!OpenProjectText(text.str(), root, error)) {
        // The path goes in front of the place, so a message reads as file, place, then reason.
        error = path + ": " + error;
        return false;
    }
    return true;
}

namespace {

std::unique_ptr<Json::CharReader> StrictReader()
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// Parses the range from begin up to, but not including, end, which lets one element be read
// straight out of the full text.
bool Parse(Json::CharReader& reader, const char* begin, const char* end, Json::Value& value, std::string& error)
{
    std::string errors;
    if (reader.parse(begin, end, &value, &errors)) return true;
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
    error = "not JSON: " + errors;
    return false;
}

}  // namespace

bool OpenProjectText(const std::string& text, const std::string& root, std::string& error)
{
    // The elements, the bulk of a large file, are parsed and loaded one at a time
    // when their list can be told apart in the text.
    ProjectJson::Span list;
    std::vector<ProjectJson::Span> items;
    // If either step fails, the text is parsed whole and Load reads the elements from the document
    // instead.
    const bool oneByOne =
        ProjectJson::FindTopLevelMember(text, "elements", list) && ProjectJson::SplitList(text, list, items);
    const std::unique_ptr<Json::CharReader> reader = StrictReader();
    Json::Value document;
    if (oneByOne) {
        // The element list is cut out and an empty one put in its place, so the document stays
        // valid JSON and Load finds no elements to add. They follow from the original text below.
        const std::string rest = text.substr(0, list.first) + "[]" + text.substr(list.second);
        if (!Parse(*reader, rest.data(), rest.data() + rest.size(), document, error)) return false;
    } else if (!Parse(*reader, text.data(), text.data() + text.size(), document, error)) {
        return false;
    }
    // Everything is loaded into this set aside from the host; an early return simply discards it.
    auto staged = std::make_unique<ProjectFile::Staged>();
    try {
        Load(document, root, *staged);
        if (oneByOne) {
            // Made after Load, when the other staged stores that elements refer to are filled.
            ProjectFile::ElementLoader loader(*staged);
            Json::Value element;
            for (size_t i = 0; i < items.size(); ++i) {
                // Each element is parsed as a document of its own, so its position in the list has
                // to be supplied for messages, as in "elements[12]".
                const std::string place = "elements[" + std::to_string(i) + "]";
                if (!Parse(*reader, text.data() + items[i].first, text.data() + items[i].second, element, error)) {
                    error = place + ": " + error;
                    return false;
                }
                loader.Load(At{element, place});
            }
            // Run after the loop because an opening may stand in the list before the wall that
            // owns it.
            loader.Finish();
        }
    } catch (const ProjectJson::Error& e) {
        error = e.what();
        return false;
    }
    // The parsed tree is no longer needed, so its memory is released before the files are written
    // and the stores moved.
    document = Json::Value();
    // Files come before the model is replaced, so that a failed write can still return with the
    // old model in place.
    for (const ProjectFile::PendingFile& file : staged->files) {
        if (!WriteWhole(file.path, [&](std::ostream& out) { out << file.content; }, error)) return false;
    }
    // Everything read: the model is replaced whole, and the undo history with it.
    GetStories() = std::move(staged->stories);
    GetClassifications() = std::move(staged->classifications);
    GetProperties() = std::move(staged->properties);
    GetAttributes() = std::move(staged->attributes);
    GetLibraryParts() = std::move(staged->libraryParts);
    // Only the list of libraries is taken over; the LibraryList component itself stays.
    GetLibraryList().libraries = std::move(staged->libraryList.libraries);
    GetElements() = std::move(staged->elements);
    // Recorded steps belong to the model just replaced and must not be applied to the new one.
    GetUndo().steps.clear();
    return true;
}

}  // namespace Sim
