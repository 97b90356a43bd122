#include "Dispatcher.hpp"

#include "Pellam/Base/AddonState.hpp"
#include "GS/Exception.hpp"
#include "GS/TextHelpers.hpp"
#include "Pellam/Base/JsonIO.hpp"
#include "Pellam/Base/Log.hpp"
#include "VerbSteps.hpp"

#include <exception>

// A row gives the verb, whether its name is reported in verbose mode, the step, and optionally a
// prelude; rows without the last have a null one. Verbs that share a step can still be told apart
// there, because the context carries the row's verb. To add a verb, add a row; the order does not
// matter, since whole texts are compared.
const VerbRow kVerbTable[] = {
    {"GET-CAD-PLATFORM", true, &RunCadPlatform},
    {"GET-PROJECT-METADATA", true, &RunProjectMetadata},
    {"GET", true, &RunListElements},
    {"GET-SELECTION", true, &RunListSelectedElements},
    {"GET-SELECTED-COMPOSITES", true, &RunSelectedComposites},
    {"GET-PROJECT", true, &RunExportProject},
    {"LOAD-PROJECT", true, &RunImportProject},
    {"UPDATE-PROJECT", true, &RunUpdateProject},
    {"GET-META", true, &RunGetMetaInfo},
    {"SET-META", true, &RunSetMetaInfo},
    {"GET-SELECTED-SLAB", true, &RunExportSelectedSlab},
    {"REPLACE-SLAB", true, &RunReplaceSlab},
    {"LIST-MATERIAL-PROPERTIES", false, &RunListMaterialProperties},
    {"IMPORT-BUILDING-MATERIAL", false, &RunImportBuildingMaterial},
    {"IMPORT-COMPOSITE", false, &RunImportComposite},
    {"LOAD-COMPOSITE", true, &RunLoadComposite},
    {"MODIFY-COMPOSITES", true, &RunLoadComposite},
    {"UPDATE-SELECTED-COMPOSITE", true, &RunUpdateSelectedComposites},
    {"UPDATE-SELECTED-COMPOSITES", true, &RunUpdateSelectedComposites},
    {"UPDATE-SELECTED-AND-SIMILAR-COMPOSITES", true, &RunUpdateSelectedComposites},
    {"LOAD", true, &RunPlaceLibraryPart, &StepAsideForPlacement},
    {"LOAD-MODULES", true, &RunPlaceLibraryPart, &StepAsideForPlacement},
    {"GET-CONTENT-VERSION", false, &RunContentVersion},
    {"CREATE-PARAMETER", false, &RunWriteParameterDefinitions},
    {"UPDATE-PARAMETER", false, &RunWriteParameterDefinitions},
    {"CREATE-PARAMETERS", false, &RunWriteParameterDefinitions},
    {"UPDATE-PARAMETERS", false, &RunWriteParameterDefinitions},
};
const size_t kVerbTableSize = sizeof kVerbTable / sizeof kVerbTable[0];

namespace {

// Requests are served one at a time: one that arrives while another waits in a
// modal dialog is refused rather than run inside it.
struct ActiveRequest {
    ActiveRequest() { State().requestActive = true; }
    // Being a destructor, this clears the flag on every return and also when a step throws; a flag
    // left set would refuse all later requests.
    ~ActiveRequest() { State().requestActive = false; }
};

// The two names are references to ProcessRequest's own parameters, so this must not outlive that
// call.
struct RequestSettings {
    HWND browserWindow;
    const std::string& pluginName;
    const std::string& pluginVersion;
};

RequestStatus DispatchByVerb(const RequestSettings& settings, Json::Value& root, std::string& response)
{
    Json::Value verb = Member(root, "verb");
    // A verb that is missing or not a string is answered here, because asString on an object or
    // array would throw and lose this more exact message.
    if (!verb.isString()) {
        ReportVerbose("Error: request action parameter is missing.");
        response = ErrorStatusText("request action parameter missing");
        return Status::RequestError;
    }
    const std::string text = verb.asString();
    for (size_t i = 0; i < kVerbTableSize; ++i) {
        const VerbRow& row = kVerbTable[i];
        // The comparison is exact and case-sensitive: "GET" does not catch "GET-PROJECT", and
        // "get" matches nothing and ends as an invalid verb.
        if (text != row.verb) continue;
        const RequestContext context{settings.browserWindow, settings.pluginName, settings.pluginVersion, row.verb};
        // The prelude runs before the verbose line and the step, so whatever it prepares is done
        // when the step begins.
        if (row.prelude != nullptr) row.prelude(context);
        if (row.verbose) ReportVerbose(GS::FormatText(kLogLineMax, "Request type: %s", text.c_str()).c_str());
        return row.step(context, root, response);
    }
    ReportVerbose("Error: request action is invalid.");
    response = ErrorStatusText("invalid verb in request");
    return Status::RequestError;
}

RequestStatus RefuseWithException(const char* kind, const std::string& what, std::string& response)
{
    // The exception's text goes to the verbose report only; the response gets the general
    // request-error status, replacing anything the step had already written.
    ReportVerbose(GS::FormatText(kLogLineMax, "Error: the request failed with %s: %s", kind, what.c_str()).c_str());
    response = GetStatusJSON(Status::RequestError);
    return Status::RequestError;
}

}  // namespace

RequestStatus ProcessRequest(HWND browserWindow, std::string request, std::string& response, std::string pluginName,
                             std::string pluginVersion)
{
    // Tested before the guard below is created. Were the guard made first, refusing the inner
    // request would clear the flag on return while the outer one is still running.
    if (State().requestActive) {
        ReportVerbose("Error: a request arrived while another one is being served; it is refused.");
        response = GetStatusJSON(Status::RequestError);
        return Status::RequestError;
    }
    ActiveRequest active;
    response.clear();
    try {
        Json::Value root = ParseJson(request, true);
        // Swapping with an empty string frees the memory at once, where clear() would usually keep
        // it. The request is taken by value, so the caller's text is not affected.
        std::string().swap(request);  // the text is not read again; a whole project's is large
        ReportVerbose("A request to addon has arrived.");
        // An array has no verb member to look up, so it goes to the batch step as a whole and
        // bypasses the table.
        if (root.isArray()) return RunLegacyUpdateBatch(root, response);
        if (root.isObject()) {
            return DispatchByVerb(RequestSettings{browserWindow, pluginName, pluginVersion}, root, response);
        }
        response = ErrorStatusText("request error");
        ReportVerbose("Error: unknown request format.");
        return Status::RequestError;
    } catch (const Json::Exception& e) {
        // The more specific handler comes first: Json::Exception derives from std::exception and
        // would otherwise be reported as one.
        return RefuseWithException("Json::Exception", e.what(), response);
    } catch (const std::exception& e) {
        return RefuseWithException("Std::Exception", e.what(), response);
    } catch (const GS::GSException& e) {
        return RefuseWithException("GS::Exception", e.GetMessage().ToCStr(GS::CC_Default), response);
    } catch (...) {
        // The last handler keeps anything else from reaching the caller, so even an unknown
        // exception gives the browser a reply.
        return RefuseWithException("an unknown exception", "", response);
    }
}
