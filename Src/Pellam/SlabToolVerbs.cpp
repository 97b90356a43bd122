// The slab tool's verbs: the selected slab out, its replacements in.
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

RequestStatus RunExportSelectedSlab(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the slab tool export", Status::Selection, response);
}

RequestStatus RunReplaceSlab(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the slab tool replacement", Status::Selection, response);
}
