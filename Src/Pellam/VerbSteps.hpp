// The steps the verb table runs; each leaves the response and returns the status behind it.
#pragma once
#include "Dispatcher.hpp"

// The request is the step's to keep: the dispatcher reads nothing of it afterwards,
// so a step may move it out instead of copying a whole document.
using VerbStep = RequestStatus (*)(const RequestContext& context, Json::Value& request, std::string& response);
// What a row does before its "Request type:" line.
using VerbPrelude = void (*)(const RequestContext& context);

// Host and project information (PlatformInfoVerbs.cpp).
RequestStatus RunCadPlatform(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunProjectMetadata(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunListMaterialProperties(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunContentVersion(const RequestContext&, Json::Value&, std::string&);

// The building model as a whole (ModelVerbs.cpp).
RequestStatus RunExportProject(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunImportProject(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunUpdateProject(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunGetMetaInfo(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunSetMetaInfo(const RequestContext&, Json::Value&, std::string&);

// The slab tool (SlabToolVerbs.cpp).
RequestStatus RunExportSelectedSlab(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunReplaceSlab(const RequestContext&, Json::Value&, std::string&);

// Composites and building materials (StepsAttributes.cpp).
RequestStatus RunSelectedComposites(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunImportBuildingMaterial(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunImportComposite(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunLoadComposite(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunUpdateSelectedComposites(const RequestContext&, Json::Value&, std::string&);

// Element lists with their parameters (ElementListVerbs.cpp).
RequestStatus RunListElements(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunListSelectedElements(const RequestContext&, Json::Value&, std::string&);
// Parameter definitions and script sections (ParameterVerbs.cpp).
RequestStatus RunWriteParameterDefinitions(const RequestContext&, Json::Value&, std::string&);
// Library-part placement and the legacy UPDATE batch (LibraryVerbs.cpp).
// LOAD and LOAD-MODULES: the browser steps aside before the request is reported.
void StepAsideForPlacement(const RequestContext&);
RequestStatus RunPlaceLibraryPart(const RequestContext&, Json::Value&, std::string&);
RequestStatus RunLegacyUpdateBatch(const Json::Value& items, std::string& response);

struct VerbRow {
    const char* verb;
    bool verbose;  // "Request type: <verb>" on the verbose channel before the steps
    VerbStep step;
    VerbPrelude prelude = nullptr;
};

// The verb table in its order of comparison.
extern const VerbRow kVerbTable[];
extern const size_t kVerbTableSize;
