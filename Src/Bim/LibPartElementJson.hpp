// "objectInfo" of doors, windows, objects and lamps: the library part with its parameter table.
#pragma once
#include "Bim/ObjectInfo.hpp"

#include <json/json.h>

namespace Bim {

Json::Value ObjectInfoElementJson(const ObjectInfo& info);

}  // namespace Bim
