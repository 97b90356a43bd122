// Comparing an incoming parameter table with the host's, and writing incoming
// values into host parameter records. Comparison and writing both work in host
// units: incoming values are converted (mm -> m, degrees -> radians, sender
// attribute ids -> host indices), host-origin values are taken as they are.
#pragma once
#include "Bim/ObjectInfo.hpp"

#include "Api/ACAPI.hpp"
#include "GS/HashSet.hpp"

class AttributeHandler;

constexpr GSErrCode kGdlParamTypeMismatch = -7003;
// The host's parameter name field holds 31 bytes and a terminator.
constexpr USize kGdlParamNameMaxBytes = 31;

// True when every incoming parameter exists in the host-side table and is equal; an empty table is equal.
bool GdlParamsAreEqual(const Bim::ObjectInfo& hostSide, const Bim::ObjectInfo& incoming,
                       const AttributeHandler& handler);
// Writes one parameter's value into a host record: 0 or kGdlParamTypeMismatch.
GSErrCode ImportGdlParameter(API_AddParType& record, const Bim::BimGdlParam& param, const AttributeHandler& handler,
                             bool isNew);
// Writes the incoming table into the first count records of the handle (a null
// handle is allocated when a parameter is appended); a typed
// parameter the list lacks is appended (and removed again when refused). Per-parameter
// refusals are logged and counted; only a failed handle growth is returned (APIERR_MEMFULL).
GSErrCode ImportGdlParameters(API_AddParType**& params, Int32 count, const Bim::ObjectInfo& incoming,
                              const AttributeHandler& handler);

// The integer values of a parameter (kind 4), each as a 16-bit index.
GS::HashSet<short> CollectGdlParamIndices(const Bim::BimGdlParam& param);
