#include "ConfigFiles.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "GS/TextHelpers.hpp"
#include "IO/Location.hpp"
#include "Pellam/Base/Log.hpp"

#include <vector>

namespace {

// The values go into a program path and a command line: only a plain folder name may pass.
// A colon counts as a separator: a drive ("D:x") makes the path join drop the folder before it.
bool IsPlainFolderName(const std::string& value)
{
    if (value.find("..") != std::string::npos) return false;
    for (unsigned char c : value)
        if (c == '/' || c == '\\' || c == ':' || c == '"' || c < 0x20 || c == 0x7F) return false;
    return true;
}

void SetFolderValue(const char* key, std::string value, std::string& target)
{
    if (!IsPlainFolderName(value)) {
        ReportVerbose(GS::FormatText(kLogLineMax,
                                     "Warning: config.ini: the %s value is refused: it may not hold a path or drive separator, "
                                     "\"..\", a double quote or a control character.",
                                     key)
                          .c_str());
        return;
    }
    target = std::move(value);
}

}  // namespace

void ReadConfigLine(const char*& position, const char* end, std::string& line)
{
    const char* start = position;
    while (position < end && *position != '\n') ++position;
    line.assign(start, position);
    if (position < end) ++position;  // past the LF
}

void ConvertConfigLine(const std::string& line, std::string& out)
{
    std::u16string units;
    std::string converted;
    if (GS::DecodeText(line, GS::CC_UTF8, units) && GS::EncodeText(units, GS::CC_WestEuropean, converted))
        out = converted;
    else
        out = line;
}

void ApplyConfigLine(std::string line)
{
    if (!line.empty() && line[0] == ';') return;
    const auto cut = line.find_first_of("\r\n");
    if (cut != std::string::npos) line.resize(cut);
    // The keys may stand anywhere; the values are taken from fixed places of the line.
    if (line.find("plugin=") != std::string::npos)
        SetFolderValue("plugin=", line.size() > 7 ? line.substr(7) : std::string(), State().configPlugin);
    if (line.find("browser=") != std::string::npos)
        SetFolderValue("browser=", line.size() > 8 ? line.substr(8) : std::string(), State().configBrowser);
    if (line.find("VerboseMode") != std::string::npos) State().verboseMode = true;
}

void ReadConfigIni()
{
    GS::UniString own;
    if (ACAPI_GetOwnLocation(&own) != NoError) return;
    IO::Location location(own);
    if (location.DeleteLastLocalName() != IO::NoErr || location.AppendToLocal(IO::Name("config.ini")) != IO::NoErr)
        return;
    IO::File file(location);
    if (file.Open(IO::File::ReadMode) != IO::NoErr) return;
    UInt64 length = 0;
    if (file.GetDataLength(&length) != IO::NoErr) return;
    std::vector<char> buffer(static_cast<size_t>(length));
    UInt64 read = 0;
    if (length > 0 && file.ReadBin(buffer.data(), length, &read) != IO::NoErr) return;
    file.Close();

    const char* position = buffer.data();
    const char* end = position + read;
    for (const char* p = position; p < end; ++p)
        if (*p == '\0') {
            end = p;  // the text ends at a zero byte
            break;
        }
    std::string line;
    std::string converted;
    while (position < end) {
        ReadConfigLine(position, end, line);
        ConvertConfigLine(line, converted);
        ApplyConfigLine(converted);
    }
}
