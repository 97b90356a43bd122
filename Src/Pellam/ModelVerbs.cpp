// The verbs that read or change the building model as a whole.
#include "PendingOperation.hpp"
#include "VerbSteps.hpp"

// A failed collection answers "element list error", a failed preparation of the
// import "attribute error": the statuses these verbs give until they are built.

RequestStatus RunExportProject(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the project export", Status::ElementList, response);
}

RequestStatus RunImportProject(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the project import", Status::Attribute, response);
}

RequestStatus RunUpdateProject(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the project update", Status::Attribute, response);
}

RequestStatus RunGetMetaInfo(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the meta information reader", Status::ElementList, response);
}

RequestStatus RunSetMetaInfo(const RequestContext&, const Json::Value&, std::string& response)
{
    return AnswerPending("the meta information writer", Status::ElementList, response);
}
