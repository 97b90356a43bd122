// The "parameters" of a building-material derivation: property values by the GUID
// of the property definition they set. The entries are indexed once, so that
// matching them against the base's definitions costs one lookup per definition.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Array.hpp"
#include "GS/Guid.hpp"
#include "Pellam/Base/RequestStatus.hpp"

#include <json/json.h>

#include <unordered_map>
#include <vector>

class ParameterIndex {
public:
    // Reads the entries: the elements of an array, or the members of an object in
    // the order of their keys; null holds none. Anything else, or an entry that is
    // not an object with a valid "guid" text, gives Status::JsonFormat with its verbose line. The
    // entries stay in the caller's value, which must outlive the index.
    AddonResult Read(const Json::Value& parameters);
    // The entries that name the definition, in the request's order (a repeated
    // entry as often as it appears); null when none does.
    const std::vector<const Json::Value*>* EntriesFor(const API_Guid& definition) const;

private:
    std::unordered_map<GS::Guid, std::vector<const Json::Value*>> byGuid;
};

// Every entry that names an editable definition without an expression must carry
// a "value" of that definition's type; Status::OK, or Status::JsonFormat with the verbose line.
AddonResult CheckParameterValues(const ParameterIndex& parameters,
                                 const GS::Array<API_PropertyDefinition>& definitions);

// For each definition in order, each entry that names it in the request's order:
// the target's property is read and, when editable, given the entry's value and
// written back.
void ApplyParameters(const ParameterIndex& parameters, const GS::Array<API_PropertyDefinition>& definitions,
                     const API_Attr_Head& target);
