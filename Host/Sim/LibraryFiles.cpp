#include "LibraryFiles.hpp"

#include "LibraryList.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Sim {

// Compared whole with a file's first line, so changing it makes the files already written
// unreadable to this host.
const char* const kLibraryPartFileSign = "TOLVANE-LIBPART 1";

namespace {

std::string Utf8(const GS::UniString& text) { return text.ToCStr(GS::CC_UTF8); }

// Values never hold a line end: part names are single-line texts.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string NumberText(double value)
{
    std::ostringstream out;
    // 17 significant digits bring any double back exactly; 0.1 is written as 0.10000000000000001.
    out.precision(17);
    out << value;
    return out.str();
}

// The whole text must be a number: "1.5x" fails because the parse stops at the x. The value may be
// overwritten even on failure.
bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Cuts at the first tab only, so "param\t3\twidth" gives "param" and "3\twidth", which can be
// split again. Without a tab the whole text is the first part. The results must not be the input
// string itself, as first is assigned before the rest is cut.
void SplitTab(const std::string& text, std::string& first, std::string& rest)
{
    const size_t tab = text.find('\t');
    first = text.substr(0, tab);
    rest = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

bool ReadParamLine(const std::string& value, ParamList& defaults)
{
    std::string typeText, rest, name, number;
    SplitTab(value, typeText, rest);
    SplitTab(rest, name, number);
    double type = 0.0, real = 0.0;
    // The name must leave room for its closing zero within API_NameLen.
    if (!ParseNumber(typeText, type) || name.empty() || name.size() >= API_NameLen) return false;
    const auto typeId = static_cast<API_AddParID>(static_cast<Int32>(type));
    if (typeId == APIParT_CString) {
        // A text value is all that follows the second tab, so it may be empty or hold tabs itself.
        const GS::UniString text(number, GS::CC_UTF8);
        AddParam(defaults, MakeTextParam(name.c_str(), text.Units().c_str()));
        return true;
    }
    if (!ParseNumber(number, real)) return false;
    AddParam(defaults, MakeParam(typeId, name.c_str(), real));
    return true;
}

// "array<TAB>type<TAB>name<TAB>rows<TAB>columns", then each value row by row after
// a tab of its own (a text's tabs and line ends become spaces).
bool ReadArrayLine(const std::string& value, ParamList& defaults)
{
    std::string typeText, name, rowsText, columnsText, rest;
    SplitTab(value, typeText, rest);
    SplitTab(rest, name, rest);
    SplitTab(rest, rowsText, rest);
    const bool hasValues = rest.find('\t') != std::string::npos;
    SplitTab(rest, columnsText, rest);
    double type = 0.0, rows = 0.0, columns = 0.0;
    if (!ParseNumber(typeText, type) || name.empty() || name.size() >= API_NameLen) return false;
    if (!ParseNumber(rowsText, rows) || !ParseNumber(columnsText, columns) || rows < 0 || columns < 0 ||
        rows * columns > (1 << 20))
        return false;
    const auto typeId = static_cast<API_AddParID>(static_cast<Int32>(type));
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    std::vector<double> numbers;
    std::vector<std::u16string> texts;
    bool more = hasValues;
    while (more) {
        std::string item;
        more = rest.find('\t') != std::string::npos;
        SplitTab(rest, item, rest);
        if (typeId == APIParT_CString) {
            texts.push_back(GS::UniString(item, GS::CC_UTF8).Units());
        } else {
            double number = 0.0;
            if (!ParseNumber(item, number)) return false;
            numbers.push_back(number);
        }
    }
    if ((typeId == APIParT_CString ? texts.size() : numbers.size()) != count) return false;
    AddParam(defaults, MakeArrayParam(typeId, name.c_str(), static_cast<Int32>(rows), static_cast<Int32>(columns)),
             std::move(numbers), std::move(texts));
    return true;
}

std::string OneField(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return OneLine(std::move(text));
}

}  // namespace

std::string LibraryPartFileText(const SimLibPart& part)
{
    std::ostringstream out;
    out << kLibraryPartFileSign << '\n';
    out << "type\t" << static_cast<Int32>(part.type) << '\n';
    out << "name\t" << OneLine(Utf8(part.name)) << '\n';
    out << "main\t" << part.mainGuid.ToString() << '\n';
    out << "revision\t" << part.revisionGuid.ToString() << '\n';
    if (!part.parentMainGuid.IsNull()) {
        out << "parent\t" << part.parentMainGuid.ToString() << '\n';
        out << "parentRevision\t" << part.parentRevisionGuid.ToString() << '\n';
    }
    out << "placeable\t" << (part.isPlaceable ? 1 : 0) << '\n';
    out << "a\t" << NumberText(part.a) << '\n';
    out << "b\t" << NumberText(part.b) << '\n';
    const ParamList& list = part.defaults;
    for (size_t i = 0; i < list.params.size(); ++i) {
        const API_AddParType& p = list.params[i];
        if (p.typeMod != API_ParSimple) {
            out << "array\t" << static_cast<Int32>(p.typeID) << '\t' << p.name << '\t' << p.dim1 << '\t' << p.dim2;
            if (p.typeID == APIParT_CString) {
                if (i < list.paramTexts.size())
                    for (const std::u16string& t : list.paramTexts[i]) out << '\t' << OneField(Utf8(GS::UniString(t.c_str())));
            } else if (i < list.paramArrays.size()) {
                for (double v : list.paramArrays[i]) out << '\t' << NumberText(v);
            }
            out << '\n';
            continue;
        }
        out << "param\t" << static_cast<Int32>(p.typeID) << '\t' << p.name << '\t';
        if (p.typeID == APIParT_CString) out << OneLine(Utf8(GS::UniString(p.value.uStr)));
        else out << NumberText(p.value.real);
        out << '\n';
    }
    return out.str();
}

bool WriteLibraryPartFile(const std::string& path, const SimLibPart& part)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << LibraryPartFileText(part);
    // Flushing here brings out write errors that would otherwise stay in the buffer until the file
    // closes unnoticed.
    return static_cast<bool>(file.flush());
}

bool ReadLibraryPartFile(const std::string& path, SimLibPart& result)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!std::getline(file, line) || line != kLibraryPartFileSign) return false;
    SimLibPart part;
    part.fileName = GS::UniString(std::filesystem::path(path).filename().string(), GS::CC_UTF8);
    part.filePath = GS::UniString(path, GS::CC_UTF8);
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        std::string key, value;
        SplitTab(line, key, value);
        double number = 0.0;
        if (key == "type" && ParseNumber(value, number)) part.type = static_cast<API_LibTypeID>(static_cast<Int32>(number));
        else if (key == "name") part.name = GS::UniString(value, GS::CC_UTF8);
        else if (key == "main") part.mainGuid = GS::Guid(value.c_str());
        else if (key == "revision") part.revisionGuid = GS::Guid(value.c_str());
        else if (key == "parent") part.parentMainGuid = GS::Guid(value.c_str());
        else if (key == "parentRevision") part.parentRevisionGuid = GS::Guid(value.c_str());
        else if (key == "placeable") part.isPlaceable = value != "0";
        else if (key == "a" && ParseNumber(value, number)) part.a = number;
        else if (key == "b" && ParseNumber(value, number)) part.b = number;
        else if (key == "param") {
            if (!ReadParamLine(value, part.defaults)) return false;
        } else if (key == "array") {
            if (!ReadArrayLine(value, part.defaults)) return false;
        } else return false;
    }
    if (part.mainGuid.IsNull()) return false;
    result = part;
    return true;
}

int LoadListedLibraryFolders()
{
    LibraryPartStore& store = GetLibraryParts();
    int added = 0;
    for (const LibraryRecord& library : GetLibraryList().libraries) {
        std::error_code ec;
        std::vector<std::string> files;
        // With the error code, a missing or unreadable folder ends its own walk instead of
        // throwing, and the next library is still loaded.
        for (std::filesystem::recursive_directory_iterator it(library.path, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path().string());
        std::sort(files.begin(), files.end());  // a fixed load order, whatever the folder's
        for (const std::string& path : files) {
            SimLibPart part;
            // Files that are no part files are passed over silently. If two files share a main
            // GUID, the one met first stays: earlier library first, then path order.
            if (!ReadLibraryPartFile(path, part) || store.FindByMainGuid(part.mainGuid) != 0) continue;
            store.Add(part);
            ++added;
        }
    }
    return added;
}

}  // namespace Sim
