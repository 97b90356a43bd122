// The library part of a door, window, object or lamp: its identity, where its
// file comes from, and its parameter table by name.
#pragma once
#include "Bim/BimGdlParam.hpp"

#include "GS/Guid.hpp"
#include "GS/HashTable.hpp"
#include "IO/Location.hpp"

#include <json/json.h>

namespace Bim {

using GdlParamTable = GS::HashTable<GS::UniString, BimGdlParam>;

class ObjectInfo {
public:
    ObjectInfo() = default;

    // Reads the element object's "objectInfo": Status::OK, Status::JsonFormat, or the
    // first field reader's failure.
    // Strict (elements to create) requires name, downloadUrl, downloadDependencies and
    // archicadId; a null "attributeList" reads as an empty table in both modes.
    AddonResult FromJson(const Json::Value& element, bool strict);
    // "archicadId", "name", "parent", "downloadUrl", "downloadDependencies", and
    // for the element objects "attributeList" (the parameter table).
    void ToJson(Json::Value& out) const;
    void WriteJson(bool withParams, JsonSink& out) const;

    UInt32 libPartType = 0;
    Int32 libInd = 0;
    GS::UniString docuName;
    GS::UniString fileName;
    IO::Location fileLocation;
    GS::UniString ownUnID;
    GS::UniString parentUnID;
    GS::Guid libPartGuid;
    GS::Guid parentGuid;
    GS::UniString parentName;
    GS::UniString downloadUrl;
    GS::Array<GS::UniString> downloadDependencies;
    GdlParamTable params;  // inserting a name already present keeps the first entry
};

}  // namespace Bim

// The table as an array of parameter objects in table order; parameters without a
// value are left out; JSON null when nothing is written.
void WriteGdlParamsJson(const Bim::GdlParamTable& params, JsonSink& out);
// The "Error:" line of each parameter whose value kind is unknown (it is written
// with its name only): the export logs them with each element it writes.
void LogUnknownParamKinds(const Bim::GdlParamTable& params);
// Both, into a value.
Json::Value GdlParamsToJson(const Bim::GdlParamTable& params);
