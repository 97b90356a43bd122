// The library-part verbs: placement and the legacy UPDATE batch.
#include "JsonReaders.hpp"
#include "Log.hpp"
#include "PendingOperation.hpp"
#include "SelectedLibPartElement.hpp"
#include "VerbSteps.hpp"
#include "Win/WinUser.hpp"

namespace {

// The library files a LOAD request depends on: the non-empty URLs of its list.
bool ReadDependencies(const Json::Value& commandParameters, GS::Array<GS::UniString>& urls)
{
    urls.Clear();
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
    ShowWindow(context.browserWindow, SW_MINIMIZE);
    HWND hostWindow = nullptr;
    ACAPI_GetMainWindow(&hostWindow);
    SetForegroundWindow(hostWindow);
}

RequestStatus RunPlaceLibraryPart(const RequestContext&, const Json::Value& request, std::string& response)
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
    if (!builtin) {
        AnswerPending("the library download", Status::LibraryDownload, response);
        response = ErrorStatusText("object library download error");
        return Status::LibraryDownload;
    }
    return AnswerPending("the library part placement", Status::LibPart, response);
}

RequestStatus RunLegacyUpdateBatch(const Json::Value& items, std::string& response)
{
    if (items.empty()) {
        response = kStatusOK;
        return Status::OK;
    }
    return AnswerPending("the legacy UPDATE batch", Status::RequestError, response);
}
