// Signed-distance shapes in pixel coordinates (x right, y down): negative inside, positive outside.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace rubble::spritegen {

using Vec2 = glm::vec2;
using Sdf = std::function<float(Vec2)>;

// Angles are in degrees; 0 points right and 90 points down, so positive angles turn clockwise on screen.
namespace shape {

Sdf circle(Vec2 centre, float radius);
// Approximate distance; exact on the outline, which is all anti-aliasing needs.
Sdf ellipse(Vec2 centre, Vec2 radii);
Sdf roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius, float angle = 0.0f);
Sdf capsule(Vec2 a, Vec2 b, float radius);
Sdf polygon(std::vector<Vec2> points);
Sdf star(Vec2 centre, int points, float outerRadius, float innerRadius, float angle = 0.0f);
// A thick circular arc from startAngle to endAngle (clockwise), with round ends.
Sdf arc(Vec2 centre, float radius, float startAngle, float endAngle, float thickness);
// Everything on the side the normal points away from; the normal points outside.
Sdf halfPlane(Vec2 point, Vec2 outwardNormal);
// Parallel bands across the plane, for hazard stripes and grips.
Sdf stripes(float angle, float period, float width);
// A circle whose radius follows radius(angleInDegrees); approximate distance, for flames and blobs.
Sdf wobbly(Vec2 centre, std::function<float(float)> radius);

Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> parts);
Sdf smoothUnite(Sdf a, Sdf b, float blend);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf from, Sdf cut);
Sdf grow(Sdf s, float amount);
Sdf outline(Sdf s, float thickness);
Sdf rotate(Sdf s, Vec2 pivot, float angle);
Sdf translate(Sdf s, Vec2 offset);
Sdf mirrorX(Sdf s, float axisX);

}  // namespace shape
}  // namespace rubble::spritegen
