/*
 * Turns a finger's place on the stick, or values set by code, into axes kept within the unit
 * circle.
 */
#include "engine/ui/Joystick.h"

#include <nlohmann/json.hpp>

namespace rubble {

namespace {
Vec2 insideUnitCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}
}  // namespace

void Joystick::hold(float x, float y) {
    // hold(1, 1) has length 1.41 and becomes about (0.71, 0.71).
    axes_ = insideUnitCircle(glm::clamp(Vec2(x, y), Vec2(-1), Vec2(1)));
}

void Joystick::follow(Vec2 p) {
    const Rect r = screenRect();
    // Keeps the last axes rather than dividing by a zero size.
    if (r.empty()) return;
    axes_ = insideUnitCircle((p - r.center()) / (r.size() * 0.5f));
}

void Joystick::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Joystick"}, {"x", axes_.x}, {"y", axes_.y}};
}

}  // namespace rubble
