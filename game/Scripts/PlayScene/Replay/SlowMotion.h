#pragma once
// The player's slow motion: full speed, half or a quarter, multiplied onto the game's own time scale so
// that pausing still stops everything and resuming returns to the chosen speed.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"

namespace rubble {

class SlowMotion : public Component {
    RUBBLE_COMPONENT(SlowMotion)
  public:
    Ref<Text> caption;  // shows the speed chosen

    static constexpr float kSpeeds[] = {1.0f, 0.5f, 0.25f};

    // The slow-motion button: full, half, quarter, then full again.
    void cycleSlowMotion();
    void setSpeed(float speed);
    float speed() const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void OnDestroy() override;  // leaving the play scene returns the game to full speed

  private:
    void refresh();
};

}  // namespace rubble
