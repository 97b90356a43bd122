// The quantity items of walls, slabs and roofs for the element list: the
// element's gross and net volume and area, then four items per composite layer
// named after the layer's building material. Values as the host gives them.
#pragma once
#include "Api/ACAPI.hpp"

#include <json/json.h>

// An array of {"id", "value"} items; empty for other types or when the host's
// quantities cannot be read.
Json::Value GetQuantitiesJSON(const API_Element& element);
