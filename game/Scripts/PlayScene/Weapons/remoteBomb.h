#pragma once
// A remote bomb: sticks where it first lands, shows a pulsing wave while armed, and explodes when the
// detonate button sets it off.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class remoteBomb : public Component {
    RUBBLE_COMPONENT(remoteBomb)
  public:
    ObjectRef ondeParticle;    // the wave shown while armed (a child effect)
    ObjectRef explosion;       // flash, particles and blast (a child effect)
    bool hasCollided = false;  // armed on its first contact

    // Makes this bomb explode now.
    void Inition();
    // The explosion sequence: sound, effect for 0.125 s, then the bomb leaves play.
    Routine Explode();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
