#pragma once
// A particle effect: emits soft billboards from its object and lets them age. The window simulates and
// draws visible systems each frame; game logic only sets the emission settings and shows or hides them.
// The simulation advances in fixed ticks of game time, so that what a system shows depends on how long it
// has played and where its object stood, never on the frame rate: the instant replay re-creates it so.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleBlend { Alpha, Additive };

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float sizeJitter = 1;
    float spin = 0;
};

class ParticleSystem : public Component {
    RUBBLE_COMPONENT(ParticleSystem)
  public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);  // settings only; particles are not copied

    // Main settings.
    float startLifetime = 1.0f;    // seconds
    float startSpeed = 1.0f;       // units per second along the emission direction
    float startSize = 0.5f;        // units
    float gravityModifier = 0.0f;  // 1 falls with gravity, negative rises
    int maxParticles = 200;
    bool looping = true;
    bool worldSpace = true;  // emitted particles stay where they were emitted
    // Emission.
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // particles emitted at once when the system starts playing
    // Shape: where particles are born and where they head.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.3f;
    float coneAngle = 20.0f;  // degrees around the object's up axis
    // Over each particle's life.
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float endSizeFactor = 1.0f;  // size at the end of life relative to the start
    float drag = 0.0f;           // slows particles: v <- v / (1 + drag * dt)
    float turbulence = 0.0f;     // random sideways jitter, for flickering flames
    ParticleBlend blend = ParticleBlend::Additive;
    // A pulse of the whole system's scale (the armed bomb's wave): period in seconds, 0 for none.
    float pulsePeriod = 0.0f;

    void play();
    void stop();  // stops emitting; living particles fade out
    bool isPlaying() const { return playing_; }

    static constexpr float kTick = 0.02f;  // seconds of game time a tick

    // Advances the effect by dt seconds of game time (the window calls this for visible systems): as many
    // whole ticks as have come due, the rest kept for the next call.
    void simulate(float dt);
    // Runs `ticks` ticks at once, wherever the object stands now.
    void advance(int ticks);
    // Starts again from nothing, as on being shown, with the given random seed.
    void restart(uint32_t seed);
    const std::vector<Particle>& particles() const { return particles_; }
    float playTime() const { return playTime_; }
    int ticks() const { return ticks_; }               // ticks run since it was shown or restarted
    uint32_t startSeed() const { return startSeed_; }  // the seed it was shown or restarted with
    // Where a particle is drawn now: carried on by the part of a tick that has not run yet, so that motion
    // stays smooth at any frame rate.
    Vec3 drawnPosition(const Particle& p) const { return p.position + p.velocity * pending_; }
    // A hidden system is neither drawn nor advanced and keeps its particles as they are (the replay
    // hides the live effects while it shows the recorded ones).
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool hidden() const { return hidden_; }
    // Colour and size of a particle now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

  protected:
    void OnEnable() override;

  private:
    Vec3 emissionPoint(Vec3& direction);
    void tick();
    std::vector<Particle> particles_;
    bool playing_ = true;
    bool hidden_ = false;
    float emitDebt_ = 0;
    float playTime_ = 0;
    float pending_ = 0;  // game time not yet run as a tick
    int ticks_ = 0;
    bool burstDone_ = false;
    uint32_t seed_ = 12345;
    uint32_t startSeed_ = 12345;
    float random01();
};

}  // namespace rubble
