// The slab's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Bim/PolygonJson.hpp"
#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

// The elevation handed on is a sum: an offsetZ of 0.2 with an extraOffsetZ of 0.1 goes out as 0.3.
void WriteSlabPlacementJson(const Bim::SlabPlacement& placement, const API_Elem_Head& head, JsonSink& out)
{
    out.BeginObject();
    // The document's elevation includes the host's further offset.
    Bim::WriteOutlinePlacementKeys(placement, placement.offsetZ + placement.extraOffsetZ, head, out);
    out.EndObject();
}

namespace Bim {

void BimElementSlab::WriteJson(JsonSink& out) const
{
    WriteElementObject(nullptr, [this](JsonSink& o) { WriteSlabPlacementJson(placement, head, o); }, out);
}

void BimElementSlab::ToJson(Json::Value& object) const
{
    // The builder is a sink over object, so the value form and the streamed form share WriteJson
    // and cannot differ in their keys.
    JsonValueBuilder out(object);
    WriteJson(out);
}

AddonResult BimElementSlab::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    const Json::Value* found = nullptr;
    if (AddonResult result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    SlabPlacement& s = placement;
    if (AddonResult result = ReadHeadKeys(p, strict, head)) return result;
    if (AddonResult result = JsonGetLength(p, "offsetZ", &s.offsetZ, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "thickness", &s.thickness, strict)) return result;
    if (AddonResult result = ReadContourList(p, strict, s.polygonList)) return result;
    if (AddonResult result = ReadStructureKeys(p, strict, s.structureType, s.buildingMaterialIndex, s.compositeIndex))
        return result;
    ReadMaterialKey(p, "topMat", s.topMat);
    ReadMaterialKey(p, "botMat", s.botMat);
    ReadMaterialKey(p, "sideMat", s.sideMat);
    return kJsonReadOK;
}

}  // namespace Bim
