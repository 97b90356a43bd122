// GET and GET-SELECTION: elements with their library-part parameters.
#include "Pellam/Base/AddonState.hpp"
#include "Library/ElementLists.hpp"
#include "VerbSteps.hpp"

#include <cstring>
#include <optional>

// Answers the two element-listing verbs. Each step lets a library call build the list in a local
// string and hands it over as the response only when the status is OK; any other status becomes
// the response as status JSON, so a partly built list is not sent.
RequestStatus RunListElements(const RequestContext&, Json::Value& request, std::string& response)
{
    const bool selectionOnly = request.get("selectionOnly", false).asBool();
    std::string reply;
    const RequestStatus status =
        GetAllGdlElements(reply, Member(request, "parameterValueFilter"), Member(request, "typeFilter"), selectionOnly);
    response = status == Status::OK ? reply : GetStatusJSON(status);
    return status;
}

RequestStatus RunListSelectedElements(const RequestContext&, Json::Value&, std::string& response)
{
    const AddonState& state = State();
    // strnlen stops at the buffer's size, so a path that fills it without a closing zero is not
    // read past its end.
    const std::string folder(state.libraryFolderPath, strnlen(state.libraryFolderPath, sizeof state.libraryFolderPath));
    std::string reply;
    // The callback leaves subcategory untouched and returns false when FindSubcategory has nothing
    // for libInd.
    const RequestStatus status = GetSelectionJSON(reply, folder, [&state](Int32 libInd, std::string& subcategory) {
        const std::optional<std::string> found = state.loadedLibraries.FindSubcategory(libInd);
        if (found) subcategory = *found;
        return found.has_value();
    });
    response = status == Status::OK ? reply : GetStatusJSON(status);
    return status;
}
