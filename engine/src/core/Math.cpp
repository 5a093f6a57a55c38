/*
 * Builds, tests and inverts 2D affine matrices, and finds the upright box around a transformed
 * rect.
 */
#include "vel/Math.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vel {

Affine Affine::rotationClockwise(float degrees) {
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(rad));
    const auto s = static_cast<float>(std::sin(rad));
    // Clockwise in a y-up plane: (1, 0) turns towards (0, -1).
    return {c, -s, s, c, 0.0f, 0.0f};
}

bool Affine::isInvertible() const {
    const float det = determinant();
    // Tiny determinants count as singular: a scale of 0.0000001 on both axes gives about 1e-14 and
    // is refused.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

// Precondition: isInvertible() holds, since the determinant is divided by without a test.
Affine Affine::inverse() const {
    const float det = determinant();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Boxes all four transformed corners: a 10 by 20 rect at the origin, turned 90 degrees clockwise,
// gives about (0, -10) with size 20 by 10.
Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace vel
