/*
 * Reads the light's direction from its transform and dumps its shadow mode and intensity.
 */
#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace rubble {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::dumpFields(nlohmann::json& out) const {
    // Indexed by enum value, so the order must match LightShadows.
    static constexpr const char* kShadowNames[] = {"None", "Hard", "Soft"};
    out["shadows"] = kShadowNames[int(shadows)];
    out["intensity"] = intensity;
}

}  // namespace rubble
