#include "PlatformInfoReplies.hpp"

#include "Api/ACAPI.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/Log.hpp"

#include <cstring>

namespace {

// The verbose echo of a reply keeps the 255 bytes of its line buffer.
constexpr size_t kEchoBytes = 255;

// A host text in the system code page, as UTF-8 escaped for a JSON string.
std::string JsonTextFromHost(const std::string& text) { return GS::EscapeJsonString(GS::UniString(text, GS::CC_Default).ToCStr(GS::CC_UTF8)); }

// A note field up to its zero byte (or the field's end), for a JSON string.
template <size_t N>
std::string NoteText(const char (&field)[N])
{
    return JsonTextFromHost(std::string(field, strnlen(field, N)));
}

std::string Member(const char* key, const std::string& escapedValue)
{
    return std::string("\"") + key + "\":\"" + escapedValue + "\"";
}

}  // namespace

std::string CadPlatformReply(const std::string& pluginName, const std::string& pluginVersion)
{
    API_ServerApplicationInfo info;
    std::string language = "ENG";
    if (ACAPI_GetApplicationInfo(&info) == NoError) language = info.language.ToCStr(GS::CC_UTF8);

    // Formed without a length limit: a long plugin name must not cut the JSON.
    std::string reply = "{\"cadPlatform\":\"archicad\",\"version\":\"" + std::to_string(API_HostVersion) +
                        "\", \"currentLocale\":  \"" + GS::EscapeJsonString(language) + "\", \"plugin\":{\"name\":\"" +
                        JsonTextFromHost(pluginName) + "\", \"version\":\"" + JsonTextFromHost(pluginVersion) + "\"}}";

    std::string echo = "Response = " + reply;
    if (echo.size() > kEchoBytes) echo.resize(kEchoBytes);
    ReportVerbose(echo.c_str());
    return reply;
}

std::string ProjectMetadataReply()
{
    // Zeroed before and after a failing call, so the reply never holds undefined text.
    API_ProjectNoteInfo notes;
    std::memset(&notes, 0, sizeof notes);
    if (ACAPI_GetProjectNotes(&notes) != NoError) std::memset(&notes, 0, sizeof notes);

    std::string reply = "{";
    reply += Member("guid", "") + ",";
    reply += Member("versionGuid", "") + ",";
    reply += Member("saveCounter", "") + ",";
    reply += Member("address", NoteText(notes.street) + ", " + NoteText(notes.city)) + ",";
    reply += Member("author", NoteText(notes.architect)) + ",";
    reply += Member("buildingName", NoteText(notes.projectName)) + ",";
    reply += Member("clientName", NoteText(notes.client)) + ",";
    reply += Member("issueDate", NoteText(notes.dateOfIssue)) + ",";
    reply += Member("name", NoteText(notes.projectName)) + ",";
    reply += Member("number", NoteText(notes.code)) + ",";
    reply += Member("organizationDescription", NoteText(notes.notes)) + ",";
    reply += Member("organizationName", NoteText(notes.company)) + ",";
    reply += Member("status", NoteText(notes.projectStatus));
    reply += "}";
    return reply;
}
