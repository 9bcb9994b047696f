#pragma once
// What a thrown weapon's hit on a piece shows: a puff of dust and chips where it strikes, sized by the
// blow, and for a heavy blow a short shake of the drawn view (never of the camera itself; none when the
// player has asked for reduced motion). Even a small ball's hit reads from the far opening view.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

class ImpactFeedback : public Component {
    RUBBLE_COMPONENT(ImpactFeedback)
  public:
    float dustMomentum = 40;     // newton seconds: a weaker blow shows nothing
    float shakeMomentum = 900;   // newton seconds: a blow this hard shakes the view
    float quietSeconds = 0.25f;  // after a hit, further contacts of this object show nothing for a moment

    // The puff's scale for a blow of this momentum, and the shake's strength (0: none).
    static float dustScale(float momentum);
    float shakeFor(float momentum) const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    float speedBefore_ = 0;  // the body's speed at the last physics step, before the contact changed it
    double quietUntil_ = -1;
    int hits_ = 0;
};

}  // namespace rubble
