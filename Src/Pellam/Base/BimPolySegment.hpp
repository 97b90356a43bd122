// One point of an outline contour, and the contour list of slabs and roofs.
#pragma once
#include "Api/APIElements.hpp"
#include "GS/Array.hpp"

namespace Bim {

struct BimPolySegment {
    double x;         // metres
    double y;         // metres
    bool isArc;       // the edge from this point to the next one is an arc
    double arcAngle;  // radians; 0 when isArc is false

    BimPolySegment() : x(0.0), y(0.0), isArc(false), arcAngle(0.0) {}

    // Same arc flag, points equal by CoordIsEqual, arc angles within 1e-5.
    static bool IsEqual(const BimPolySegment& a, const BimPolySegment& b);
};

// One inner array per contour, in the host's order; a closed contour ends with its first point again.
using PolygonList = GS::Array<GS::Array<BimPolySegment>>;

}  // namespace Bim

// Plan points closer than 1e-6 m in both x and y.
bool CoordIsEqual(const API_Coord& a, const API_Coord& b);
// Same contours with the same points, contour by contour.
bool PolygonListIsEqual(const Bim::PolygonList& a, const Bim::PolygonList& b);

// Whether the contour holds at least three points apart by CoordIsEqual: fewer
// bound no area, and the host refuses an outline with such a contour.
bool ContourCanFormOutline(const GS::Array<Bim::BimPolySegment>& contour);
// Whether the list has contours and each of them can form an outline. Checked
// where an element's outline is made or changed, so only that element fails.
bool PolygonListCanFormOutline(const Bim::PolygonList& contours);
