// Steps B, K and M, and the legacy UPDATE batch: library parts and their parameters.
#include "Log.hpp"
#include "PendingOperation.hpp"
#include "SelectedLibPartElement.hpp"
#include "VerbSteps.hpp"

RequestStatus RunElementLists(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the element list", Status::ElementList, response);
}

RequestStatus RunLibraryPlacement(const RequestContext&, const Json::Value&, std::string& response)
{
    // Only the side effects of this call last: its response text is overwritten on the next line
    // and its returned status is ignored.
    AnswerPending("the library download", Status::LibraryDownload, response);
    response = ErrorStatusText("object library download error");
    return Status::LibraryDownload;
}

RequestStatus RunParameterDefinitions(const RequestContext&, const Json::Value&, std::string& response)
{
    API_Element element{};
    // A failed host read ends here too, with the same alert as a wrong selection. The response
    // stays as it came in.
    if (GetSingleSelectedLibPartElement(element) != NoError) {
        ShowAlert("Exactly one object need to be selected!");
        return Status::Selection;
    }
    return AnswerPending("the parameter definition writer", Status::LibPart, response);
}

RequestStatus RunLegacyUpdateBatch(const Json::Value& items, std::string& response)
{
    // True for a null value as well as an empty array, so a batch without items succeeds.
    if (items.empty()) {
        response = kStatusOK;
        return Status::OK;
    }
    return AnswerPending("the legacy UPDATE batch", Status::RequestError, response);
}
