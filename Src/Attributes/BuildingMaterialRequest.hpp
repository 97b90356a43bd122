// The check of a building-material derivation request, before anything is made.
#pragma once
#include "GS/Types.hpp"

#include <json/json.h>

// 0, or 6 with a verbose line naming what is malformed.
Int32 CheckBuildingMaterialRequest(const Json::Value& name, const Json::Value& baseMaterials,
                                   const Json::Value& baseParameters, const Json::Value& parameters);
