#include "PolygonJson.hpp"

#include "Pellam/Base/JsonValueBuilder.hpp"
#include "Pellam/Base/Units.hpp"

namespace {

using Units::kMillimetresPerMetre;

}  // namespace

void WriteCoordJson(const API_Coord& point, JsonSink& out)
{
    out.BeginObject();
    out.RealMember("x", point.x * kMillimetresPerMetre);
    out.RealMember("y", point.y * kMillimetresPerMetre);
    out.EndObject();
}

void WriteCoord3DJson(double x, double y, double z, JsonSink& out)
{
    out.BeginObject();
    out.RealMember("x", x * kMillimetresPerMetre);
    out.RealMember("y", y * kMillimetresPerMetre);
    out.RealMember("z", z * kMillimetresPerMetre);
    out.EndObject();
}

void WritePolygonListJson(const Bim::PolygonList& contours, JsonSink& out)
{
    if (contours.IsEmpty()) {
        out.Null();
        return;
    }
    out.BeginArray();
    for (const auto& contour : contours) {
        if (contour.IsEmpty()) {
            // The null keeps the contour's place, so later contours keep their position in the
            // list.
            out.Null();
            continue;
        }
        out.BeginArray();
        // Just x and y go out; the segment's isArc and arcAngle are not part of this form.
        for (const auto& segment : contour) WriteCoordJson(API_Coord{segment.x, segment.y}, out);
        out.EndArray();
    }
    out.EndArray();
}

Json::Value CoordToJson(const API_Coord& point)
{
    return BuildJsonValue([&](JsonSink& out) { WriteCoordJson(point, out); });
}

Json::Value Coord3DToJson(double x, double y, double z)
{
    return BuildJsonValue([&](JsonSink& out) { WriteCoord3DJson(x, y, z, out); });
}

Json::Value PolygonListToJson(const Bim::PolygonList& contours)
{
    return BuildJsonValue([&](JsonSink& out) { WritePolygonListJson(contours, out); });
}
