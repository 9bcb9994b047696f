#include "game/Scripts/PlayScene/Weapons/ExplosionLook.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/ResourceNames.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

float ExplosionLook::shakeAt(float size, float distance) {
    // A big bomb next to the camera shakes it about two degrees; far away hardly at all.
    const float closeness = std::clamp(2 * size / std::max(distance, 1.0f), 0.0f, 1.0f);
    return 0.25f * size * closeness;
}

void ExplosionLook::OnEnable() {
    // Templates never join the world; only a shown effect in the scene shows.
    if (!gameObject().inWorld()) return;
    const Vec3 at = transform().position();
    OneShotEffect::spawn(engine(), kExplosionEffectPath, at, size);
    if (Camera* camera = Camera::rendering(engine())) {
        const float distance = glm::length(camera->transform().position() - at);
        if (SettingsPreferences::reduceMotion != 1)
            RenderSettings::of(engine()).shakeView(shakeAt(size, distance), kShakeSeconds,
                                                   engine().time().time);
    }
}

}  // namespace rubble
