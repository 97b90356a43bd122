// Rigid and affine motions of 3-D points, and the signed angle between two plan
// vectors, as the host's geometry library gives them.
#pragma once
#include "GS/Types.hpp"

namespace Geometry {

struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Vector2D {
    double x = 0.0;
    double y = 0.0;
};

// An affine map p -> M p + t. Each Append... puts a further motion after the ones
// already held, so the motions apply in the order they were appended.
class TOLVANE_PLATFORM_API Transformation3D {
public:
    Transformation3D();  // the identity

    void AppendTranslation(double dx, double dy, double dz);
    // About the vertical axis through the origin, counter-clockwise seen from above.
    void AppendRotationZ(double angle);

    Point3D Apply(const Point3D& p) const;
    bool IsIdentity() const;

private:
    double m[3][3];
    double t[3];
};

// The signed angle in (-pi, pi] that turns the direction of `from` onto the
// direction of `to` (counter-clockwise positive); 0 when either vector is null.
TOLVANE_PLATFORM_API double GetVectorsRelAngle(const Vector2D& from, const Vector2D& to);

}  // namespace Geometry
