/*
 * Builds arrow silhouettes from the polygon, arc and union primitives, returning distance
 * functions that the caller still has to paint. Sharp polygons are drawn slightly small and then
 * grown, which pushes the edges out and rounds the corners.
 */
#include "tools/spritegen/Arrows.h"

#include <cmath>
#include <numbers>

namespace rubble::spritegen::shape {

Sdf blockArrowRight() {
    // Growing by 10 widens the outline to x 42 to 214 and y 48 to 208.
    return grow(polygon({{52, 102}, {134, 102}, {134, 58}, {204, 128}, {134, 198}, {134, 154}, {52, 154}}),
                10.0f);
}

Sdf curvedArrow(Vec2 centre, float radius, float startAngle, float endAngle, float thickness,
                bool headAtEnd) {
    const float angle = (headAtEnd ? endAngle : startAngle) * std::numbers::pi_v<float> / 180.0f;
    const Vec2 radial{std::cos(angle), std::sin(angle)};
    // Direction of travel along the arc at the head: clockwise at the end, anticlockwise at the start.
    const Vec2 travel = (headAtEnd ? 1.0f : -1.0f) * Vec2{-radial.y, radial.x};
    const Vec2 tail = centre + radius * radial;
    const float width = thickness * 1.25f;
    // The base starts 2 px behind the arc's end so head and arc overlap without a seam.
    const Sdf head = grow(polygon({tail + travel * (thickness * 1.3f), tail + radial * width - travel * 2.0f,
                                   tail - radial * width - travel * 2.0f}),
                          4.0f);
    return unite(arc(centre, radius, startAngle, endAngle, thickness), head);
}

}  // namespace rubble::spritegen::shape
