// The library-part verbs: placement and the legacy UPDATE batch.
#include "Pellam/Base/GdlParameterList.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "LegacyUpdateBatch.hpp"
#include "Library/Download/LibraryDownload.hpp"
#include "Library/LibraryPartPlacement.hpp"
#include "Pellam/Base/Log.hpp"
#include "SelectedLibPartElement.hpp"
#include "VerbSteps.hpp"
#include "Win/WinUser.hpp"

namespace {

// The library files a LOAD request depends on: the non-empty URLs of its list.
bool ReadDependencies(const Json::Value& commandParameters, GS::Array<GS::UniString>& urls)
{
    urls.Clear();
    // An absent or null list means no dependencies and is a success with urls empty; only a list
    // that is present and unreadable fails the request.
    if (!commandParameters.isMember("dependencies") || commandParameters["dependencies"].isNull()) return true;
    GS::Array<GS::UniString> listed;
    if (JsonGetUrlList(commandParameters, "dependencies", &listed, false) != kJsonReadOK) return false;
    for (const GS::UniString& url : listed)
        if (!url.IsEmpty()) urls.Push(url);
    return true;
}

}  // namespace

// The user places the part in the host: the browser steps aside.
void StepAsideForPlacement(const RequestContext& context)
{
    // The browser goes down first, then the host's main window is brought to the front to take the
    // user's input.
    ShowWindow(context.browserWindow, SW_MINIMIZE);
    HWND hostWindow = nullptr;
    ACAPI_GetMainWindow(&hostWindow);
    SetForegroundWindow(hostWindow);
}

RequestStatus RunPlaceLibraryPart(const RequestContext&, Json::Value& request, std::string& response)
{
    const Json::Value commandParameters = Member(request, "commandParameters");
    if (!commandParameters.isObject()) {
        response = ErrorStatusText("json object error");
        return Status::JsonFormat;
    }
    bool builtin = false;
    JsonGetBool(commandParameters, "builtin", &builtin, false);
    GS::Array<GS::UniString> urls;
    if (!ReadDependencies(commandParameters, urls)) {
        response = ErrorStatusText("object library dependencies download error");
        return Status::LibraryDownload;
    }
    if (!builtin && !DownloadAndLoadLibraries(urls)) {
        response = ErrorStatusText("object library download error");
        return Status::LibraryDownload;
    }
    GS::Array<JsonGdlParameter> values;
    if (AddonResult result = ReadRequestAttributes(commandParameters, "attributes", values, response, true))
        return result.AsStatus();
    GS::UniString subcategory;
    JsonGetUniString(commandParameters, "subcategory", &subcategory, false);
    // The name as text: a number or boolean in its JSON form, null as the empty text.
    const Json::Value elementName = commandParameters.get("elementname", Json::Value("----"));
    if (elementName.isArray() || elementName.isObject()) {
        ReportVerbose("Error: elementname parameter in json object is malformed, it should be string.");
        response = GetStatusJSON(Status::JsonFormat);
        return Status::JsonFormat;
    }
    const RequestStatus status =
        PrepareLibraryPartPlacement(GS::UniString(elementName.asString(), GS::CC_UTF8), subcategory, values);
    response = GetStatusJSON(status);
    return status;
}

RequestStatus RunLegacyUpdateBatch(const Json::Value& items, std::string& response)
{
    return AnswerLegacyUpdateBatch(items, response);
}
