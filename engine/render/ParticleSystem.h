#pragma once
// A particle effect: emits soft billboards from its object and lets them age. The window simulates and
// draws visible systems each frame; game logic only sets the emission settings and shows or hides them.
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

    // Advances the effect by dt seconds of game time (the window calls this for visible systems).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    float playTime() const { return playTime_; }
    // Colour and size of a particle now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

  protected:
    void OnEnable() override;

  private:
    Vec3 emissionPoint(Vec3& direction);
    std::vector<Particle> particles_;
    bool playing_ = true;
    float emitDebt_ = 0;
    float playTime_ = 0;
    bool burstDone_ = false;
    uint32_t seed_ = 12345;
    float random01();
};

}  // namespace rubble
