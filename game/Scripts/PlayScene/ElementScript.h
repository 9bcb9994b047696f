#pragma once
// The fire state of a piece, carried by every piece template: a piece catches fire from a fire ball or
// by chance from a burning neighbour, burns in timed steps (flame, spreading, blackening, shrinking) and
// can be put out. It also takes a piece out of play.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

class ElementScript : public Component {
    RUBBLE_COMPONENT(ElementScript)
  public:
    ElementScript() = default;
    // Copies the flame and the fire state; the running burn stays with the original.
    ElementScript(const ElementScript& other);

    // Pieces of the active scene whose flame shows.
    static int burningInScene(Engine& engine);

    // The piece's flame, a particle effect child of the piece (wired in the template, or made when the piece
    // first catches fire: a level's pieces mostly never burn).
    ObjectRef FireParticle;
    // Ignited and not put out since.
    bool isBurning = false;
    // Burnt out; set once, never cleared.
    bool finishedBurning = false;
    Ref<ParticleSystem> fireParticleSystem;
    Transform* objectTransform = nullptr;  // the piece's own transform, taken at start

    // Lights an unlit piece: at once when forced (a fire ball), else by chance (spreading).
    void Ignite(bool forced);
    // One shrink, raising the piece a little so that it does not sink into what it stands on.
    void ReduceSize();
    // Puts this piece's fire out; a burnt-out piece stays burnt out.
    void Extinguish();
    // Deactivates the piece: it leaves contacts, tag searches and the undo stack's reach.
    void disableBrick();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    // The burn steps: flame size, four spread attempts, blackening and three shrinks.
    Routine BurnCoroutine(float waitDelay);
    // Hides the flame when the last step is over and makes sure the burn has ended.
    Routine WaitForEnd(float waitDelay);
    // One attempt to light the pieces within reach above (and below, when allowed).
    void SpreadFire();
    // Marks the piece burnt out and blackens its own material instance.
    void TooBurned();

    // The flame from the fire templates, as a child of the piece, unless it has one.
    void makeFlame();
    void showFlame(bool shown);
    void setParticles(float lifetime, float rate);
    Transform& pieceTransform() { return objectTransform ? *objectTransform : transform(); }

    RoutineId burnRoutine_ = 0;
};

}  // namespace rubble
