// The roof's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

void WriteRoofPlacementJson(const Bim::RoofPlacement& placement, const API_Elem_Head& head, JsonSink& out)
{
    out.BeginObject();
    out.RealMember("angle", placement.angle * Units::kDegreesPerRadian);
    Bim::WriteLineKey("baseLine", placement.baseLine, out);
    Bim::WriteOutlinePlacementKeys(placement, placement.offsetZ, head, out);
    out.EndObject();
}

namespace Bim {

void BimElementRoof::WriteJson(JsonSink& out) const
{
    WriteElementObject(nullptr, [this](JsonSink& o) { WriteRoofPlacementJson(placement, head, o); }, out);
}

void BimElementRoof::ToJson(Json::Value& object) const
{
    // Goes through the same writer as WriteJson, so the value form and the streamed form cannot
    // drift apart.
    JsonValueBuilder out(object);
    WriteJson(out);
}

AddonResult BimElementRoof::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    const Json::Value* found = nullptr;
    if (AddonResult result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    RoofPlacement& r = placement;
    if (AddonResult result = ReadHeadKeys(p, strict, head)) return result;
    if (AddonResult result = JsonGetLength(p, "offsetZ", &r.offsetZ, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "thickness", &r.thickness, strict)) return result;
    if (AddonResult result = JsonGetAngle(p, "angle", &r.angle, strict)) return result;
    if (AddonResult result = ReadContourList(p, strict, r.polygonList)) return result;
    if (AddonResult result = ReadLine(p, "baseLine", strict, r.baseLine)) return result;
    if (AddonResult result = ReadStructureKeys(p, strict, r.structureType, r.buildingMaterialIndex, r.compositeIndex))
        return result;
    ReadMaterialKey(p, "topMat", r.topMat);
    ReadMaterialKey(p, "botMat", r.botMat);
    ReadMaterialKey(p, "sideMat", r.sideMat);
    return kJsonReadOK;
}

}  // namespace Bim
