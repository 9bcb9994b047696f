#pragma once
// The fire ball: sets the first piece it touches on fire and goes out of play; it rolls on over anything
// else until its life is up.
#include "engine/core/Component.h"

namespace rubble {

class fireBall : public Component {
    RUBBLE_COMPONENT(fireBall)
  public:
    static constexpr float kLifetime = 15;  // game seconds

  protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    // Takes the ball out of play when its life is up.
    Routine FireBall();
};

}  // namespace rubble
