// The roof's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/JsonReaders.hpp"

Json::Value RoofPlacementToJson(const Bim::RoofPlacement& placement)
{
    using Bim::kMillimetresPerMetre;
    Json::Value out(Json::objectValue);
    out["offsetZ"] = placement.offsetZ * kMillimetresPerMetre;
    out["thickness"] = placement.thickness * kMillimetresPerMetre;
    out["angle"] = placement.angle * Bim::kDegreesPerRadian;
    out["baseLine"] = Bim::LineToJson(placement.baseLine);
    Bim::WriteStructureKeys(placement.structureType, placement.buildingMaterialIndex, placement.compositeIndex, out);
    out["topMat"] = Bim::MaterialOverrideToJson(placement.topMat);
    out["sideMat"] = Bim::MaterialOverrideToJson(placement.sideMat);
    out["botMat"] = Bim::MaterialOverrideToJson(placement.botMat);
    return out;
}

namespace Bim {

void BimElementRoof::ToJson(Json::Value& object) const
{
    BimElement::ToJson(object);
    Json::Value placementInfo = RoofPlacementToJson(placement);
    WriteHeadKeys(head, placementInfo);
    placementInfo["polygonList"] = PolygonListToJson(placement.polygonList);
    object["placementInfo"] = std::move(placementInfo);
}

Int32 BimElementRoof::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    const Json::Value* found = nullptr;
    if (Int32 result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    RoofPlacement& r = placement;
    if (Int32 result = ReadHeadKeys(p, strict, head)) return result;
    if (Int32 result = JsonGetLength(p, "offsetZ", &r.offsetZ, strict)) return result;
    if (Int32 result = JsonGetLength(p, "thickness", &r.thickness, strict)) return result;
    if (Int32 result = JsonGetAngle(p, "angle", &r.angle, strict)) return result;
    if (Int32 result = ReadContourList(p, strict, r.polygonList)) return result;
    if (Int32 result = ReadLine(p, "baseLine", strict, r.baseLine)) return result;
    if (Int32 result = ReadStructureKeys(p, strict, r.structureType, r.buildingMaterialIndex, r.compositeIndex))
        return result;
    ReadMaterialKey(p, "topMat", r.topMat);
    ReadMaterialKey(p, "botMat", r.botMat);
    ReadMaterialKey(p, "sideMat", r.sideMat);
    return kJsonReadOK;
}

}  // namespace Bim
