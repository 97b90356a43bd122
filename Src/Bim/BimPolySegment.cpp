#include "BimPolySegment.hpp"

#include <cmath>

namespace {

constexpr double kPointTolerance = 1e-6;
constexpr double kArcAngleTolerance = 1e-5;

}  // namespace

bool CoordIsEqual(const API_Coord& a, const API_Coord& b)
{
    return std::fabs(a.x - b.x) < kPointTolerance && std::fabs(a.y - b.y) < kPointTolerance;
}

bool Bim::BimPolySegment::IsEqual(const BimPolySegment& a, const BimPolySegment& b)
{
    return a.isArc == b.isArc && CoordIsEqual(API_Coord{a.x, a.y}, API_Coord{b.x, b.y}) &&
           std::fabs(a.arcAngle - b.arcAngle) <= kArcAngleTolerance;
}

bool PolygonListIsEqual(const Bim::PolygonList& a, const Bim::PolygonList& b)
{
    // Sizes are settled first, here and for each contour, because the loops index b with the
    // bounds of a.
    if (a.GetSize() != b.GetSize()) return false;
    for (UIndex k = 0; k < a.GetSize(); ++k) {
        const auto& ca = a[k];
        const auto& cb = b[k];
        if (ca.GetSize() != cb.GetSize()) return false;
        for (UIndex i = 0; i < ca.GetSize(); ++i)
            if (!Bim::BimPolySegment::IsEqual(ca[i], cb[i])) return false;
    }
    return true;
}
