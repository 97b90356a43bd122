// The object's and lamp's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "LibPartElementJson.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/JsonReaders.hpp"

Json::Value ObjectPlacementToJson(const Bim::ObjectPlacement& placement)
{
    Json::Value out(Json::objectValue);
    out["rotationZ"] = placement.rotationZ * Bim::kDegreesPerRadian;
    out["location"] = Coord3DToJson(placement.location.x, placement.location.y, placement.locationZ);
    out["reflected"] = placement.reflected;
    return out;
}

namespace Bim {

void BimElementObject::ToJson(Json::Value& object) const
{
    BimElement::ToJson(object);
    Json::Value placementInfo = ObjectPlacementToJson(placement);
    WriteHeadKeys(head, placementInfo);
    object["placementInfo"] = std::move(placementInfo);
    object["objectInfo"] = ObjectInfoElementJson(placement.objectInfo);
}

Int32 BimElementObject::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    if (Int32 result = placement.objectInfo.FromJson(object, strict)) return result;
    const Json::Value* found = nullptr;
    if (Int32 result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    ObjectPlacement& o = placement;
    if (Int32 result = ReadHeadKeys(p, strict, head)) return result;
    if (Int32 result = JsonGetAngle(p, "rotationZ", &o.rotationZ, strict)) return result;
    API_Coord3D location{0.0, 0.0, 0.0};
    if (Int32 result = JsonGetCoord3D(p, "location", &location, strict)) return result;
    o.location = API_Coord{location.x, location.y};
    o.locationZ = location.z;
    return JsonGetBool(p, "reflected", &o.reflected, strict);
}

}  // namespace Bim
