/*
 * Builds the JSON of a library part by letting ObjectInfo write its own fields and adding the
 * parameter table.
 */
#include "LibPartElementJson.hpp"

namespace Bim {

Json::Value ObjectInfoElementJson(const ObjectInfo& info)
{
    Json::Value out(Json::objectValue);
    info.ToJson(out);
    out["attributeList"] = GdlParamsToJson(info.params);
    return out;
}

}  // namespace Bim
