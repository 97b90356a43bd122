// Steps C, G, H, I and J: the composite and building-material verbs.
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

RequestStatus RunSelectedComposites(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("GetSelectedCompositesJSON", Status::Attribute, response);
}

RequestStatus RunImportBuildingMaterial(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the building-material import", Status::Attribute, response);
}

RequestStatus RunImportComposite(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the composite import", Status::Attribute, response);
}

RequestStatus RunLoadComposite(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the attribute import", Status::Attribute, response);
}

RequestStatus RunUpdateSelectedComposites(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the attribute import", Status::Attribute, response);
}
