/*
 * Keeps the chosen speed in the engine's clock rather than in a member, so the button, the caption
 * and the dump all read one value. The button goes through setSpeed, which also redraws the
 * caption.
 */
#include "game/Scripts/PlayScene/Replay/SlowMotion.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

void SlowMotion::Start() {
    setSpeed(1);
}

void SlowMotion::OnDestroy() {
    if (Engine::exists()) engine().time().playerSpeed = 1;
}

float SlowMotion::speed() const {
    return engine().time().playerSpeed;
}

void SlowMotion::setSpeed(float speed) {
    engine().time().playerSpeed = speed;
    refresh();
}

void SlowMotion::cycleSlowMotion() {
    const float now = speed();
    // A speed not in the table falls back to 1; the exact compare works because 1, 0.5 and 0.25
    // are exact in binary.
    float next = kSpeeds[0];
    for (std::size_t i = 0; i < std::size(kSpeeds); ++i)
        if (kSpeeds[i] == now) next = kSpeeds[(i + 1) % std::size(kSpeeds)];
    setSpeed(next);
}

void SlowMotion::refresh() {
    if (!caption) return;
    const float s = speed();
    caption->text = s == 1 ? "1x" : s == 0.5f ? "1/2x" : s == 0.25f ? "1/4x" : "?";
}

void SlowMotion::dumpFields(nlohmann::json& out) const {
    out["speed"] = speed();
}

}  // namespace rubble
