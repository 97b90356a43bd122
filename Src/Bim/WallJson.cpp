// The wall's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

namespace {

// Indexed by Bim::kRefLineOutside .. Bim::kRefLineCoreInside.
const char* const kRefLineLocNames[] = {"Outside", "Center", "Inside", "CoreOutside", "CoreCenter", "CoreInside"};
// Taken from the table, so the bounds check and the search below follow it when a name is added.
constexpr UInt32 kRefLineLocCount = sizeof kRefLineLocNames / sizeof kRefLineLocNames[0];

// The fallback keeps an out-of-range value from indexing past the table. "Unknown" is not in the
// table itself, so ReadRefLineLoc does not accept it as a location.
const char* RefLineLocName(UInt32 location)
{
    return location < kRefLineLocCount ? kRefLineLocNames[location] : "Unknown";
}

// A name outside the six is refused when strict and leaves the field alone otherwise.
AddonResult ReadRefLineLoc(const Json::Value& placement, bool strict, UInt32& location)
{
    GS::UniString name;
    if (AddonResult result = JsonGetUniString(placement, "refLineLoc", &name, strict)) return result;
    if (RefLineLocFromName(name, location)) return kJsonReadOK;
    return strict ? kJsonReadFormatError : kJsonReadOK;
}

}  // namespace

bool RefLineLocFromName(const GS::UniString& name, UInt32& location)
{
    for (UInt32 i = 0; i < kRefLineLocCount; ++i) {
        if (name.IsEqual(GS::UniString(kRefLineLocNames[i]), true)) {
            location = i;
            return true;
        }
    }
    return false;
}

void WriteWallPlacementJson(const Bim::WallPlacement& placement, const API_Elem_Head& head, JsonSink& out)
{
    using Units::kMillimetresPerMetre;
    out.BeginObject();
    Bim::WriteStructureIndexKeys(placement.structureType, placement.buildingMaterialIndex, placement.compositeIndex, out);
    out.BoolMember("flipped", placement.flipped);
    out.RealMember("height", placement.height * kMillimetresPerMetre);
    Bim::WriteHeadKeys(head, out);
    out.RealMember("offsetZ", placement.offsetZ * kMillimetresPerMetre);
    Bim::WriteMaterialKey("oppMat", placement.oppMat, out);
    Bim::WriteLineKey("refLine", placement.refLine, out);
    out.StringMember("refLineLoc", RefLineLocName(placement.refLineLoc));
    Bim::WriteMaterialKey("refMat", placement.refMat, out);
    out.RealMember("refOffset", placement.refOffset * kMillimetresPerMetre);
    Bim::WriteMaterialKey("sideMat", placement.sideMat, out);
    Bim::WriteStructureTypeKey(placement.structureType, out);
    out.RealMember("thickness", placement.thickness * kMillimetresPerMetre);
    out.EndObject();
}

namespace Bim {

void BimElementWall::WriteJson(JsonSink& out) const
{
    // The element's common object is written by WriteElementObject, which gets the wall's
    // placement as a callback; the callback writes to the sink it is handed, not to out directly.
    WriteElementObject(nullptr, [this](JsonSink& o) { WriteWallPlacementJson(placement, head, o); }, out);
}

void BimElementWall::ToJson(Json::Value& object) const
{
    // Building the value through the same WriteJson keeps it identical in content to the streamed
    // form.
    JsonValueBuilder out(object);
    WriteJson(out);
}

AddonResult BimElementWall::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    const Json::Value* found = nullptr;
    if (AddonResult result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    WallPlacement& w = placement;
    if (AddonResult result = ReadHeadKeys(p, strict, head)) return result;
    if (AddonResult result = JsonGetBool(p, "flipped", &w.flipped, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "height", &w.height, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "offsetZ", &w.offsetZ, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "thickness", &w.thickness, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "refOffset", &w.refOffset, strict)) return result;
    if (AddonResult result = ReadLine(p, "refLine", strict, w.refLine)) return result;
    if (AddonResult result = ReadRefLineLoc(p, strict, w.refLineLoc)) return result;
    if (AddonResult result = ReadStructureKeys(p, strict, w.structureType, w.buildingMaterialIndex, w.compositeIndex))
        return result;
    ReadMaterialKey(p, "refMat", w.refMat);
    ReadMaterialKey(p, "oppMat", w.oppMat);
    ReadMaterialKey(p, "sideMat", w.sideMat);
    return kJsonReadOK;
}

}  // namespace Bim
