/*
 * Turns a collision into a puff and a view shake scaled by momentum. FixedUpdate keeps storing the
 * body's speed, and OnCollisionEnter multiplies that stored speed by the mass, because the
 * velocity read during the contact may already be changed by it. The blow then has to pass the
 * tag, quiet-time and dustMomentum checks before anything is shown.
 */
#include "game/Scripts/PlayScene/Weapons/ImpactFeedback.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "game/ResourceNames.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

namespace {
constexpr float kShakeSeconds = 0.2f;
}

float ImpactFeedback::dustScale(float momentum) {
    // Seen from the opening view, 80 units off: a small ball's blow raises a puff of one and a half units,
    // a big ball's nearly four, a capsule's five.
    return std::clamp(std::sqrt(momentum) / 9.0f, 1.0f, 5.0f);
}

// Each doubling above the threshold adds 0.4: with shakeMomentum 900, a blow of 900 gives 0.4,
// 1800 gives 0.8, and 3600 or more gives 1.2.
float ImpactFeedback::shakeFor(float momentum) const {
    if (momentum < shakeMomentum) return 0;
    return std::min(0.4f + 0.4f * std::log2(momentum / shakeMomentum), 1.2f);
}

void ImpactFeedback::FixedUpdate() {
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>())
        speedBefore_ = glm::length(body->velocity());
}

void ImpactFeedback::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other || !other->compareTag("element")) return;
    const double now = engine().time().time;
    if (now < quietUntil_) return;
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const float momentum = body->mass() * speedBefore_;
    if (momentum < dustMomentum) return;
    // Set only once a blow is strong enough, so a light touch does not silence a heavier one right
    // after it.
    quietUntil_ = now + quietSeconds;
    ++hits_;
    OneShotEffect::spawn(engine(), kPuffEffectPath, collision.point, dustScale(momentum));
    const float shake = shakeFor(momentum);
    if (shake > 0 && SettingsPreferences::reduceMotion != 1)
        RenderSettings::of(engine()).shakeView(shake, kShakeSeconds, now);
}

void ImpactFeedback::dumpFields(nlohmann::json& out) const {
    out["hits"] = hits_;
}

}  // namespace rubble
