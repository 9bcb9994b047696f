#pragma once
// A directional light (the sun) shining along its object's +z, with its shadow mode.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    RUBBLE_COMPONENT(Light)
  public:
    Color color{1.0f, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    Vec3 direction() const;
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace rubble
