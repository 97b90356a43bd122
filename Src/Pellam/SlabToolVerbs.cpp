// The slab tool's verbs: the selected slab out, its replacements in.
#include "Attributes/SlabTool.hpp"
#include "VerbSteps.hpp"

RequestStatus RunExportSelectedSlab(const RequestContext&, Json::Value&, std::string& response)
{
    SlabToolExporter exporter;
    std::string document;
    const RequestStatus status = exporter.Export(document).AsStatus();
    response = status == Status::OK ? document : GetStatusJSON(status);
    return status;
}

RequestStatus RunReplaceSlab(const RequestContext&, Json::Value& request, std::string& response)
{
    SlabToolReplacer replacer(std::move(request));
    const RequestStatus status = replacer.Replace().AsStatus();
    response = status == Status::OK ? std::string() : GetStatusJSON(status);
    return status;
}
