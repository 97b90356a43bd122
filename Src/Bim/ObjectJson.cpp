// The object's and lamp's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

void WriteObjectPlacementJson(const Bim::ObjectPlacement& placement, const API_Elem_Head& head, JsonSink& out)
{
    out.BeginObject();
    Bim::WriteHeadKeys(head, out);
    out.Key("location");
    WriteCoord3DJson(placement.location.x, placement.location.y, placement.locationZ, out);
    out.BoolMember("reflected", placement.reflected);
    out.RealMember("rotationZ", placement.rotationZ * Units::kDegreesPerRadian);
    out.EndObject();
}

namespace Bim {

void BimElementObject::WriteJson(JsonSink& out) const
{
    WriteElementObject(&placement.objectInfo, [this](JsonSink& o) { WriteObjectPlacementJson(placement, head, o); }, out);
}

void BimElementObject::ToJson(Json::Value& object) const
{
    JsonValueBuilder out(object);
    WriteJson(out);
}

AddonResult BimElementObject::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    if (AddonResult result = placement.objectInfo.FromJson(object, strict)) return result;
    const Json::Value* found = nullptr;
    if (AddonResult result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    ObjectPlacement& o = placement;
    if (AddonResult result = ReadHeadKeys(p, strict, head)) return result;
    if (AddonResult result = JsonGetAngle(p, "rotationZ", &o.rotationZ, strict)) return result;
    API_Coord3D location{0.0, 0.0, 0.0};
    if (AddonResult result = JsonGetCoord3D(p, "location", &location, strict)) return result;
    o.location = API_Coord{location.x, location.y};
    o.locationZ = location.z;
    return JsonGetBool(p, "reflected", &o.reflected, strict);
}

}  // namespace Bim
