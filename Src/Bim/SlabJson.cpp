// The slab's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/JsonReaders.hpp"

Json::Value SlabPlacementToJson(const Bim::SlabPlacement& placement)
{
    using Bim::kMillimetresPerMetre;
    Json::Value out(Json::objectValue);
    // The document's elevation includes the host's further offset.
    out["offsetZ"] = (placement.offsetZ + placement.extraOffsetZ) * kMillimetresPerMetre;
    out["thickness"] = placement.thickness * kMillimetresPerMetre;
    Bim::WriteStructureKeys(placement.structureType, placement.buildingMaterialIndex, placement.compositeIndex, out);
    out["topMat"] = Bim::MaterialOverrideToJson(placement.topMat);
    out["sideMat"] = Bim::MaterialOverrideToJson(placement.sideMat);
    out["botMat"] = Bim::MaterialOverrideToJson(placement.botMat);
    return out;
}

namespace Bim {

void BimElementSlab::ToJson(Json::Value& object) const
{
    BimElement::ToJson(object);
    Json::Value placementInfo = SlabPlacementToJson(placement);
    WriteHeadKeys(head, placementInfo);
    placementInfo["polygonList"] = PolygonListToJson(placement.polygonList);
    object["placementInfo"] = std::move(placementInfo);
}

Int32 BimElementSlab::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    const Json::Value* found = nullptr;
    if (Int32 result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    SlabPlacement& s = placement;
    if (Int32 result = ReadHeadKeys(p, strict, head)) return result;
    if (Int32 result = JsonGetLength(p, "offsetZ", &s.offsetZ, strict)) return result;
    if (Int32 result = JsonGetLength(p, "thickness", &s.thickness, strict)) return result;
    if (Int32 result = ReadContourList(p, strict, s.polygonList)) return result;
    if (Int32 result = ReadStructureKeys(p, strict, s.structureType, s.buildingMaterialIndex, s.compositeIndex))
        return result;
    ReadMaterialKey(p, "topMat", s.topMat);
    ReadMaterialKey(p, "botMat", s.botMat);
    ReadMaterialKey(p, "sideMat", s.sideMat);
    return kJsonReadOK;
}

}  // namespace Bim
