// Reading a slab struct and a slab's outline, the fit of a captured profile, and
// the checks a replacement must pass before anything is deleted.
#include "AttributeText.hpp"
#include "Pellam/Base/ElementMemoGuard.hpp"
#include "GS/TypedHandles.hpp"
#include "Pellam/Base/Units.hpp"
#include "SlabTool.hpp"

#include <cmath>

namespace {

// A JSON integer within 32 bits; a real, even a whole one, is no integer here.
bool IsJsonInt32(const Json::Value& value)
{
    // The type test is needed because isInt alone also accepts a real such as 5.0; isInt then
    // keeps out unsigned values above the 32-bit range, such as 3000000000.
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

bool IsJsonNumber(const Json::Value& value)
{
    return value.type() == Json::intValue || value.type() == Json::uintValue || value.type() == Json::realValue;
}

double PlanDistance(const API_Coord& a, const API_Coord& b) { return std::hypot(a.x - b.x, a.y - b.y); }

API_Coord Moved(const Geometry::Transformation3D& t, const API_Coord& p)
{
    const Geometry::Point3D moved = t.Apply(Geometry::Point3D{p.x, p.y, 0.0});
    return API_Coord{moved.x, moved.y};
}

}  // namespace

GSErrCode ReadSlabStruct(const Json::Value& value, SlabProfile& profile, Int32& compositeIndex)
{
    profile.clear();
    if (!value.isObject()) return APIERR_GENERAL;
    const Json::Value& index = value["CompositeIndex"];
    if (!IsJsonInt32(index)) return APIERR_GENERAL;
    const Json::Value& edges = value["Profile"];
    if (!edges.isArray()) return APIERR_GENERAL;
    for (const Json::Value& edge : edges) {
        if (!edge.isObject() || !edge["p"].isObject()) return APIERR_GENERAL;
        const Json::Value& x = edge["p"]["X"];
        const Json::Value& y = edge["p"]["Y"];
        if (!IsJsonNumber(x) || !IsJsonNumber(y)) return APIERR_GENERAL;
        profile.push_back(
            API_Coord{x.asDouble() / Units::kMillimetresPerMetre, y.asDouble() / Units::kMillimetresPerMetre});
    }
    compositeIndex = index.asInt();
    return NoError;
}

GSErrCode GetSlabOutline(const API_Element& slab, SlabProfile& outline)
{
    outline.clear();
    ElementMemoGuard memo;
    if (GSErrCode err = ACAPI_Element_GetMemo(&slab.header.guid, &memo.memo,
                                              APIMemoMask_Polygon | APIMemoMask_SideMaterials)) {
        Log("Error: ACAPI_Element_GetMemo: %s", GetErrorName(err));
        return err;
    }
    const API_ElementMemo& m = memo.memo;
    if (slab.slab.nSubPolys < 1 || GS::HandleItemCount(m.coords) < 2 || GS::HandleItemCount(m.pends) < 2)
        return APIERR_GENERAL;
    const Int32 end = (*m.pends)[1];
    // end is the index of the closing vertex, so it must lie inside the list, whose count includes
    // the unused entry 0.
    if (end < 2 || end >= GS::HandleItemCount(m.coords)) return APIERR_GENERAL;
    // Stops before the closing vertex: with end at 5, vertices 1 to 4 are copied.
    for (Int32 i = 1; i < end; ++i) outline.push_back((*m.coords)[i]);
    return NoError;
}

bool FitProfileTransformation(const SlabProfile& outline, const SlabProfile& captured,
                              Geometry::Transformation3D& transformation)
{
    transformation = Geometry::Transformation3D();
    if (outline.size() != captured.size() || outline.size() < 3) return false;
    const Geometry::Vector2D dA{outline[1].x - outline[0].x, outline[1].y - outline[0].y};
    const Geometry::Vector2D dB{captured[1].x - captured[0].x, captured[1].y - captured[0].y};
    if (std::fabs(std::hypot(dA.x, dA.y) - std::hypot(dB.x, dB.y)) > Units::kValueTolerance) return false;

    Geometry::Transformation3D fit;
    fit.AppendTranslation(-captured[0].x, -captured[0].y, 0.0);
    fit.AppendRotationZ(Geometry::GetVectorsRelAngle(dB, dA));
    fit.AppendTranslation(outline[0].x, outline[0].y, 0.0);
    for (size_t i = 0; i < captured.size(); ++i)
        if (PlanDistance(Moved(fit, captured[i]), outline[i]) > Units::kValueTolerance) return false;
    transformation = fit;
    return true;
}

void CloseProfile(SlabProfile& profile)
{
    if (profile.size() >= 2 && PlanDistance(profile.back(), profile.front()) <= Units::kValueTolerance)
        profile.pop_back();
}

bool ReplacementIsPlaceable(const SlabProfile& profile, std::string& why)
{
    if (profile.size() < 3) {
        why = "its outline has fewer than three points";
        return false;
    }
    // The edge from the last point back to the first is an edge of the slab too.
    for (size_t i = 0; i < profile.size(); ++i) {
        const size_t next = (i + 1) % profile.size();
        if (PlanDistance(profile[i], profile[next]) <= Units::kValueTolerance) {
            why = "points " + std::to_string(i) + " and " + std::to_string(next) + " of its outline coincide";
            return false;
        }
    }
    return true;
}

bool IsSlabCompositeIndex(Int32 compositeIndex) { return compositeIndex >= -32768 && compositeIndex <= 32767; }

bool CompositeExists(Int32 compositeIndex)
{
    if (compositeIndex <= 0) return false;
    API_Attribute composite{};
    GS::UniString name;
    composite.header.typeID = API_CompWallID;
    composite.header.index = MakeIndex(compositeIndex);
    composite.header.uniStringNamePtr = &name;
    return ACAPI_Attribute_Get(&composite) == NoError;
}
