#pragma once
// A bouncing ball: takes every piece it touches out of play, and leaves play 45 s after its launch.
#include "engine/core/Component.h"

namespace rubble {

class bouncingBall : public Component {
    RUBBLE_COMPONENT(bouncingBall)
  public:
    // Waits 45 s of game time, then deactivates the ball.
    Routine BouncingBall();

  protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
