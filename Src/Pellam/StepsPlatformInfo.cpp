// Steps A, F and L: host and project information.
#include "ContentVersion.hpp"
#include "MaterialPropertiesListing.hpp"
#include "PlatformInfoReplies.hpp"
#include "VerbSteps.hpp"

RequestStatus RunPlatformInfo(const RequestContext& context, const Json::Value& request, std::string& response)
{
    // Every verb other than GET-CAD-PLATFORM gets the project metadata.
    if (Member(request, "verb").asString() == "GET-CAD-PLATFORM")
        response = CadPlatformReply(context.pluginName, context.pluginVersion);
    else
        response = ProjectMetadataReply();
    return Status::OK;
}

RequestStatus RunListMaterialProperties(const RequestContext&, const Json::Value&, std::string&)
{
    // The listing reports nothing back here: the response is left untouched and the status is OK.
    ListMaterialProperties();
    return Status::OK;
}

RequestStatus RunContentVersion(const RequestContext&, const Json::Value&, std::string& response)
{
    // Both the text and the status come from this call.
    return ContentVersionReply(response);
}
