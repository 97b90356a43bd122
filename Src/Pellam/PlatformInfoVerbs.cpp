// The host and project information verbs.
#include "ContentVersion.hpp"
#include "MaterialPropertiesListing.hpp"
#include "PlatformInfoReplies.hpp"
#include "VerbSteps.hpp"

RequestStatus RunCadPlatform(const RequestContext& context, Json::Value&, std::string& response)
{
    response = CadPlatformReply(context.pluginName, context.pluginVersion);
    return Status::OK;
}

RequestStatus RunProjectMetadata(const RequestContext&, Json::Value&, std::string& response)
{
    response = ProjectMetadataReply();
    return Status::OK;
}

// The listing goes to the report window, so the response is left untouched, and the status is OK
// even for an empty listing.
RequestStatus RunListMaterialProperties(const RequestContext&, Json::Value&, std::string&)
{
    ListMaterialProperties();
    return Status::OK;
}

RequestStatus RunContentVersion(const RequestContext&, Json::Value&, std::string& response)
{
    // The status comes from the reply function itself, while the other three verbs here always
    // return OK.
    return ContentVersionReply(response);
}
