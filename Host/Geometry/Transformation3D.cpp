/*
 * Keeps an affine map as a matrix and an offset, multiplies further motions in from the left, and
 * applies the result to points. A separate function measures the signed angle between two plan
 * vectors.
 */
#include "Transformation3D.hpp"

#include <cmath>

namespace Geometry {

Transformation3D::Transformation3D() : m{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}, t{0.0, 0.0, 0.0} {}

void Transformation3D::AppendTranslation(double dx, double dy, double dz)
{
    // Coming after the map, a shift touches only the offset.
    t[0] += dx;
    t[1] += dy;
    t[2] += dz;
}

void Transformation3D::AppendRotationZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // R * (M p + t) = (R M) p + R t; R leaves the z row alone.
    for (int col = 0; col < 3; ++col) {
        // Both old values are saved, because each new row needs both. A quarter turn takes (1, 0)
        // to (0, 1).
        const double x = m[0][col];
        const double y = m[1][col];
        m[0][col] = c * x - s * y;
        m[1][col] = s * x + c * y;
    }
    const double x = t[0];
    const double y = t[1];
    t[0] = c * x - s * y;
    t[1] = s * x + c * y;
}

Point3D Transformation3D::Apply(const Point3D& p) const
{
    Point3D out;
    out.x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t[0];
    out.y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t[1];
    out.z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t[2];
    return out;
}

bool Transformation3D::IsIdentity() const
{
    // Exact comparison: a full turn leaves a rounding remainder from the sine and is not the
    // identity.
    for (int r = 0; r < 3; ++r) {
        if (t[r] != 0.0) return false;
        for (int c = 0; c < 3; ++c)
            if (m[r][c] != (r == c ? 1.0 : 0.0)) return false;
    }
    return true;
}

double GetVectorsRelAngle(const Vector2D& from, const Vector2D& to)
{
    const double cross = from.x * to.y - from.y * to.x;
    const double dot = from.x * to.x + from.y * to.y;
    // Without this, signed zeros could make atan2 return pi for a null vector.
    if (cross == 0.0 && dot == 0.0) return 0.0;
    const double angle = std::atan2(cross, dot);
    constexpr double kPi = 3.141592653589793;
    return angle == -kPi ? kPi : angle;  // a negative zero cross product gives -pi
}

}  // namespace Geometry
