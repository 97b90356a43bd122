// The steps the verb table runs; each leaves the response and returns the status behind it.
#pragma once
#include "Dispatcher.hpp"

using VerbStep = RequestStatus (*)(const RequestContext& context, const Json::Value& request, std::string& response);

RequestStatus RunPlatformInfo(const RequestContext&, const Json::Value&, std::string&);       // A
RequestStatus RunElementLists(const RequestContext&, const Json::Value&, std::string&);       // B
RequestStatus RunSelectedComposites(const RequestContext&, const Json::Value&, std::string&); // C
RequestStatus RunModelCommand(const RequestContext&, const Json::Value&, std::string&);       // D
RequestStatus RunSlabTool(const RequestContext&, const Json::Value&, std::string&);           // E
RequestStatus RunListMaterialProperties(const RequestContext&, const Json::Value&, std::string&);  // F
RequestStatus RunImportBuildingMaterial(const RequestContext&, const Json::Value&, std::string&);  // G
RequestStatus RunImportComposite(const RequestContext&, const Json::Value&, std::string&);         // H
RequestStatus RunLoadComposite(const RequestContext&, const Json::Value&, std::string&);           // I
RequestStatus RunUpdateSelectedComposites(const RequestContext&, const Json::Value&, std::string&);  // J
RequestStatus RunLibraryPlacement(const RequestContext&, const Json::Value&, std::string&);    // K
RequestStatus RunContentVersion(const RequestContext&, const Json::Value&, std::string&);     // L
RequestStatus RunParameterDefinitions(const RequestContext&, const Json::Value&, std::string&);  // M
RequestStatus RunLegacyUpdateBatch(const Json::Value& items, std::string& response);

struct VerbRow {
    const char* verb;
    bool verbose;
    VerbStep step;
};

// The verb table in its order of comparison.
extern const VerbRow kVerbTable[];
extern const size_t kVerbTableSize;
