// Steps D and E: the model commands and the slab tool.
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

RequestStatus RunModelCommand(const RequestContext&, const Json::Value& request, std::string& response)
{
    const std::string verb = request["verb"].asString();
    // SET-META shares the status of the two GET verbs. Other verbs, including a missing one, which
    // reads as an empty string, take Status::Attribute.
    bool reads = verb == "GET-PROJECT" || verb == "GET-META" || verb == "SET-META";
    return AnswerPending("the model command", reads ? Status::ElementList : Status::Attribute, response);
}

RequestStatus RunSlabTool(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the slab tool", Status::Selection, response);
}
