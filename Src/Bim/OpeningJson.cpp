// The door's and window's element object.
#include "BimElements.hpp"
#include "ElementJsonKeys.hpp"
#include "PlacementJson.hpp"

#include "Pellam/Base/JsonReaders.hpp"
#include "Pellam/Base/JsonValueBuilder.hpp"

// Written and read again, the three host flags are unchanged whenever refSide equals oFlipped.
bool OpeningHandFlipped(const Bim::OpeningPlacement& placement)
{
    // True exactly when oFlipped and reflected are equal. With oFlipped false and reflected true,
    // the hand is not flipped and the face is; SetOpeningFlags(false, true) then gives oFlipped
    // false and reflected true again.
    return placement.oFlipped ? placement.reflected : !placement.reflected;
}
bool OpeningFaceFlipped(const Bim::OpeningPlacement& placement) { return !placement.oFlipped; }

void SetOpeningFlags(bool handFlipped, bool faceFlipped, Bim::OpeningPlacement& placement)
{
    // oFlipped and refSide get the same value, and reflected is the inverse of OpeningHandFlipped
    // for the new oFlipped. A change to one of these functions needs the matching change in the
    // other.
    placement.oFlipped = !faceFlipped;
    placement.refSide = !faceFlipped;
    placement.reflected = faceFlipped ? !handFlipped : handFlipped;
}

void WriteOpeningPlacementJson(const Bim::OpeningPlacement& placement, const API_Elem_Head& head, JsonSink& out)
{
    using Units::kMillimetresPerMetre;
    out.BeginObject();
    out.BoolMember("faceFlipped", OpeningFaceFlipped(placement));
    out.BoolMember("handFlipped", OpeningHandFlipped(placement));
    out.RealMember("height", placement.height * kMillimetresPerMetre);
    out.StringMember("hostId", placement.hostWall.bimId.ToString());
    out.RealMember("hostLocation", placement.hostLocation * kMillimetresPerMetre);
    Bim::WriteHeadKeys(head, out);
    out.RealMember("revealDepth", placement.revealDepth * kMillimetresPerMetre);
    out.RealMember("sillHeight", placement.sillHeight * kMillimetresPerMetre);
    out.RealMember("width", placement.width * kMillimetresPerMetre);
    out.EndObject();
}

namespace Bim {

void BimElementOpening::WriteJson(JsonSink& out) const
{
    WriteElementObject(&placement.objectInfo, [this](JsonSink& o) { WriteOpeningPlacementJson(placement, head, o); }, out);
}

void BimElementOpening::ToJson(Json::Value& object) const
{
    JsonValueBuilder out(object);
    WriteJson(out);
}

AddonResult BimElementOpening::FromJson(const Json::Value& object, bool strict)
{
    if (BimElement::FromJson(object) != kJsonReadOK || kind == kNoKind) return kJsonReadFormatError;
    if (AddonResult result = placement.objectInfo.FromJson(object, strict)) return result;
    const Json::Value* found = nullptr;
    if (AddonResult result = FindPlacementInfo(object, strict, found)) return result;
    if (found == nullptr) return kJsonReadOK;
    const Json::Value& p = *found;
    OpeningPlacement& o = placement;
    if (AddonResult result = ReadHeadKeys(p, strict, head)) return result;
    if (AddonResult result = JsonGetLength(p, "hostLocation", &o.hostLocation, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "sillHeight", &o.sillHeight, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "width", &o.width, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "height", &o.height, strict)) return result;
    if (AddonResult result = JsonGetLength(p, "revealDepth", &o.revealDepth, strict)) return result;
    // An absent flag keeps what the record holds.
    bool handFlipped = OpeningHandFlipped(o);
    bool faceFlipped = OpeningFaceFlipped(o);
    if (AddonResult result = JsonGetBool(p, "handFlipped", &handFlipped, strict)) return result;
    if (AddonResult result = JsonGetBool(p, "faceFlipped", &faceFlipped, strict)) return result;
    SetOpeningFlags(handFlipped, faceFlipped, o);
    // A text that gives no valid GUID refuses the opening in every section.
    GS::Guid hostId;
    if (AddonResult result = JsonGetGuid(p, "hostId", &hostId, strict, true)) return result;
    o.hostWall.bimId = hostId;
    return kJsonReadOK;
}

}  // namespace Bim
