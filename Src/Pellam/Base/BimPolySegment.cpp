#include "BimPolySegment.hpp"

#include "Units.hpp"

#include <cmath>

bool CoordIsEqual(const API_Coord& a, const API_Coord& b)
{
    using Units::kCoincidenceTolerance;
    return std::fabs(a.x - b.x) < kCoincidenceTolerance && std::fabs(a.y - b.y) < kCoincidenceTolerance;
}

bool Bim::BimPolySegment::IsEqual(const BimPolySegment& a, const BimPolySegment& b)
{
    return a.isArc == b.isArc && CoordIsEqual(API_Coord{a.x, a.y}, API_Coord{b.x, b.y}) &&
           std::fabs(a.arcAngle - b.arcAngle) <= Units::kValueTolerance;
}

bool PolygonListIsEqual(const Bim::PolygonList& a, const Bim::PolygonList& b)
{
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

bool ContourCanFormOutline(const GS::Array<Bim::BimPolySegment>& contour)
{
    API_Coord distinct[3];
    UIndex found = 0;
    for (const Bim::BimPolySegment& s : contour) {
        const API_Coord c{s.x, s.y};
        bool isNew = true;
        for (UIndex i = 0; i < found && isNew; ++i) isNew = !CoordIsEqual(distinct[i], c);
        if (!isNew) continue;
        distinct[found++] = c;
        if (found == 3) return true;
    }
    return false;
}

bool PolygonListCanFormOutline(const Bim::PolygonList& contours)
{
    if (contours.IsEmpty()) return false;
    for (const auto& contour : contours)
        if (!ContourCanFormOutline(contour)) return false;
    return true;
}
