/*
 * Keeps one timed shake and turns it into view angles. shakeView() records strength, length and
 * start, and viewShake() works out the turn from those and the time it is given, so nothing needs
 * updating each frame.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace rubble {

RenderSettings& RenderSettings::of(Engine& engine) {
    return engine.requireSystem<RenderSettings>("RenderSettings");
}

void RenderSettings::shakeView(float strength, float seconds, double now) {
    if (!(strength > 0) || !(seconds > 0)) return;
    const Vec2 current = viewShake(now);
    if (std::max(std::abs(current.x), std::abs(current.y)) > strength) return;
    shakeStrength_ = strength;
    shakeSeconds_ = seconds;
    shakeStart_ = now;
}

Vec2 RenderSettings::viewShake(double now) const {
    const double t = now - shakeStart_;
    if (!(shakeSeconds_ > 0) || t < 0 || t >= shakeSeconds_) return {0, 0};
    // Squared below, so the shake dies away quickly: halfway through, a strength of 2 is down to
    // 0.5.
    const float left = 1 - float(t / shakeSeconds_);
    const float amount = shakeStrength_ * left * left;
    // Two unrelated quick wobbles, so that the view trembles rather than swings.
    const float a = float(t) * 71.0f, b = float(t) * 53.0f + 1.3f;
    return {amount * std::sin(a), amount * std::sin(b)};
}

void RenderSettings::beforeSceneUnload() {
    // Each scene sets its own sky.
    *this = RenderSettings();
}

}  // namespace rubble
