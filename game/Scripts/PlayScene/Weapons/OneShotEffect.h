#pragma once
// A visual effect left in the world on its own (an explosion's fireball and smoke, a puff of dust): its
// particles play once and the object removes itself once the last of them has faded. It pushes nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

class OneShotEffect : public Component {
    RUBBLE_COMPONENT(OneShotEffect)
  public:
    float lifetime = 2;  // seconds of game time until the object goes

    // Leaves a copy of the effect template at `path` at `position`, its particles' sizes, speeds and
    // spread scaled by `scale`. Returns null (and logs) when there is no such template.
    static GameObject* spawn(Engine& engine, std::string_view path, Vec3 position, float scale);

  protected:
    void Start() override;

  private:
    Routine fade();
};

}  // namespace rubble
