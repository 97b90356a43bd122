// Steps A, F and L: host and project information.
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

RequestStatus RunPlatformInfo(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the platform information reply", Status::RequestError, response);
}

RequestStatus RunListMaterialProperties(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the building-material listing", Status::Attribute, response);
}

RequestStatus RunContentVersion(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the content version reply", Status::LibPart, response);
}
