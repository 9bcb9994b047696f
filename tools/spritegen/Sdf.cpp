/*
 * Builds shapes as closures that return a signed distance for a point. Primitives measure
 * directly, while combinators hold copies of their operands and call them for each query, so a
 * returned shape does not depend on the caller's objects. Moving or turning a shape is done by
 * moving the query point the opposite way.
 */
#include "tools/spritegen/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace rubble::spritegen::shape {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Vec2 direction(float angle) {
    return {std::cos(angle * kDegrees), std::sin(angle * kDegrees)};
}

// Turns p about the pivot by -angle, so a shape evaluated there appears turned by +angle.
Vec2 unrotate(Vec2 p, Vec2 pivot, float angle) {
    const float c = std::cos(-angle * kDegrees), s = std::sin(-angle * kDegrees);
    const Vec2 d = p - pivot;
    return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

// Wraps an angle difference into [-180, 180).
float wrapDegrees(float a) {
    // For example, 190 becomes -170, and 180 becomes -180.
    return a - 360.0f * std::floor((a + 180.0f) / 360.0f);
}

}  // namespace

Sdf circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf ellipse(Vec2 centre, Vec2 radii) {
    // Scaling by the smaller radius understates distance along the longer axis: with radii 60 and
    // 26, a point 6 px beyond the long end reads 2.6. Neither radius may be zero.
    return [=](Vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y); };
}

Sdf roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius, float angle) {
    return [=](Vec2 p) {
        // Folds the point into one quadrant and measures to a box shrunk by the corner radius,
        // which is taken off again below. The overall size therefore stays at halfSize.
        const Vec2 q = glm::abs(unrotate(p, centre, angle) - centre) - halfSize + cornerRadius;
        return glm::length(glm::max(q, Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Sdf capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // Position of the nearest point on the segment, clamped to its ends to give round caps.
        // The two ends must differ.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

// Handles concave outlines and either winding; the last corner joins the first. Needs at least one
// corner, and consecutive corners must differ because each edge's squared length is a divisor.
Sdf polygon(std::vector<Vec2> points) {
    return [v = std::move(points)](Vec2 p) {
        float best = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            best = std::min(best, glm::dot(b, b));
            // Crossing count of a ray to the right decides inside or outside.
            const bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
            // Each crossing flips the sign, so an odd number ends negative, meaning inside.
            if ((above && below && left) || (!above && !below && !left)) sign = -sign;
        }
        // Squared distances are compared in the loop, so one root is enough.
        return sign * std::sqrt(best);
    };
}

Sdf star(Vec2 centre, int points, float outerRadius, float innerRadius, float angle) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // Starts with an outer tip pointing up and alternates radii; five points give steps of 36
        // degrees.
        corners.push_back(centre + r * direction(angle - 90.0f + 180.0f * float(i) / float(points)));
    }
    return polygon(std::move(corners));
}

Sdf arc(Vec2 centre, float radius, float startAngle, float endAngle, float thickness) {
    const float middle = 0.5f * (startAngle + endAngle), halfSpan = 0.5f * (endAngle - startAngle);
    const Vec2 start = centre + radius * direction(startAngle), end = centre + radius * direction(endAngle);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        const float a = std::atan2(d.y, d.x) / kDegrees;
        // Wrapping lets arcs cross the 180 degree seam. For -40 to 235, the middle is 97.5 and the
        // half span 137.5; a point at -130 differs by -227.5, which wraps to 132.5 and counts as
        // within.
        if (std::abs(wrapDegrees(a - middle)) <= halfSpan)
            return std::abs(glm::length(d) - radius) - 0.5f * thickness;
        // Beyond the span the nearer end point decides, which makes the round caps.
        return std::min(glm::length(p - start), glm::length(p - end)) - 0.5f * thickness;
    };
}

Sdf halfPlane(Vec2 point, Vec2 outwardNormal) {
    // Unit length makes the dot product a distance in pixels; the normal must not be zero.
    const Vec2 n = glm::normalize(outwardNormal);
    return [=](Vec2 p) { return glm::dot(p - point, n); };
}

Sdf stripes(float angle, float period, float width) {
    const Vec2 n = direction(angle);
    return [=](Vec2 p) {
        const float t = glm::dot(p, n);
        const float phase = t - period * std::floor(t / period);
        // The band is centred in each period: period 22 and width 10 fill phases 6 to 16.
        return std::abs(phase - 0.5f * period) - 0.5f * width;
    };
}

Sdf wobbly(Vec2 centre, std::function<float(float)> radius) {
    return [=, radius = std::move(radius)](Vec2 p) {
        const Vec2 d = p - centre;
        // The angle jumps from 180 to -180 on the left, so the radius function must agree there to
        // avoid a step.
        return glm::length(d) - radius(std::atan2(d.y, d.x) / kDegrees);
    };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf unite(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](Vec2 p) {
        // With no parts this large distance remains, so the result is empty space.
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf smoothUnite(Sdf a, Sdf b, float blend) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        // Where the two distances are equal, h is 0.5 and the result drops by blend / 4, filling
        // the joint. Once they differ by blend or more, this is a plain union. Blend must be above
        // zero.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / blend, 0.0f, 1.0f);
        return db + (da - db) * h - blend * h * (1.0f - h);
    };
}

Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf subtract(Sdf from, Sdf cut) {
    // Negating the cut swaps its inside and outside, so this keeps what lies outside it.
    return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf grow(Sdf s, float amount) {
    // A negative amount shrinks the shape.
    return [=](Vec2 p) { return s(p) - amount; };
}

Sdf outline(Sdf s, float thickness) {
    // The line straddles the original edge, half its thickness on each side.
    return [=](Vec2 p) { return std::abs(s(p)) - 0.5f * thickness; };
}

Sdf rotate(Sdf s, Vec2 pivot, float angle) {
    return [=](Vec2 p) { return s(unrotate(p, pivot, angle)); };
}

Sdf translate(Sdf s, Vec2 offset) {
    return [=](Vec2 p) { return s(p - offset); };
}

Sdf mirrorX(Sdf s, float axisX) {
    return [=](Vec2 p) { return s({2.0f * axisX - p.x, p.y}); };
}

}  // namespace rubble::spritegen::shape
