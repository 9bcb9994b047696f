/*
 * Makes colour functions of position. Gradients reduce a point to a clamped 0 to 1 parameter and
 * look it up in a list of stops that the returned function owns.
 */
#include "tools/spritegen/Paint.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace rubble::spritegen::paint {
namespace {

// Needs at least one stop, in rising order. With stops at 0, 0.5 and 1, t = 0.75 mixes the last
// two equally. Two stops at one position make a hard edge.
Color sample(const std::vector<ColorStop>& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const auto& [t0, c0] = stops[i - 1];
            const auto& [t1, c1] = stops[i];
            const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            return c0 + (c1 - c0) * u;
        }
    }
    return stops.back().second;
}

}  // namespace

Paint solid(Color c) {
    return [=](Vec2) { return c; };
}

Paint linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    const Vec2 axis = to - from;
    // Divides the projection below, so the end points must differ.
    const float lengthSquared = glm::dot(axis, axis);
    return [=, stops = std::move(stops)](Vec2 p) {
        return sample(stops, std::clamp(glm::dot(p - from, axis) / lengthSquared, 0.0f, 1.0f));
    };
}

Paint radial(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    return [=, stops = std::move(stops)](Vec2 p) {
        return sample(stops, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f));
    };
}

}  // namespace rubble::spritegen::paint
