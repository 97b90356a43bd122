#include "PolygonJson.hpp"

namespace {

constexpr double kMetresToMillimetres = 1000.0;

}  // namespace

Json::Value CoordToJson(const API_Coord& point)
{
    Json::Value out(Json::objectValue);
    out["x"] = point.x * kMetresToMillimetres;
    out["y"] = point.y * kMetresToMillimetres;
    return out;
}

Json::Value Coord3DToJson(double x, double y, double z)
{
    Json::Value out(Json::objectValue);
    out["x"] = x * kMetresToMillimetres;
    out["y"] = y * kMetresToMillimetres;
    out["z"] = z * kMetresToMillimetres;
    return out;
}

Json::Value PolygonListToJson(const Bim::PolygonList& contours)
{
    Json::Value out;
    for (const auto& contour : contours) {
        Json::Value points;
        for (const auto& segment : contour) points.append(CoordToJson(API_Coord{segment.x, segment.y}));
        out.append(points);
    }
    return out;
}
