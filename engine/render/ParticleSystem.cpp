/*
 * Runs a particle effect in fixed ticks. simulate() banks frame time and calls tick() for each
 * whole kTick, while advance() calls it directly. tick() first ages, moves and removes living
 * particles, then emits new ones through emissionPoint(). Random values come from random01(),
 * which steps seed_ on each draw, so adding, removing or reordering draws changes what a given
 * seed shows.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace rubble {

// Settings are listed by hand, so a new one must be added here or clones get its default. playing_
// is copied too: a clone of a stopped system starts stopped.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      looping(o.looping),
      worldSpace(o.worldSpace),
      emissionRate(o.emissionRate),
      burstCount(o.burstCount),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      coneAngle(o.coneAngle),
      startColor(o.startColor),
      endColor(o.endColor),
      endSizeFactor(o.endSizeFactor),
      drag(o.drag),
      turbulence(o.turbulence),
      blend(o.blend),
      pulsePeriod(o.pulsePeriod),
      playing_(o.playing_) {}

// The final | 1u keeps the seed from being zero, from which the xorshift in random01() would never
// leave zero.
void ParticleSystem::OnEnable() {
    // Each showing starts the effect afresh, as a flame or an explosion flash should.
    restart(uint32_t(gameObject().serial() * 2654435761u) | 1u);
}

void ParticleSystem::restart(uint32_t seed) {
    particles_.clear();
    emitDebt_ = 0;
    playTime_ = 0;
    pending_ = 0;
    ticks_ = 0;
    burstDone_ = false;
    // seed_ moves on with each draw, so startSeed_ keeps the value needed to run the same effect
    // again.
    seed_ = startSeed_ = seed;
}

void ParticleSystem::play() {
    playing_ = true;
    burstDone_ = false;
}

void ParticleSystem::stop() {
    playing_ = false;
}

float ParticleSystem::random01() {
    // xorshift: cheap, and visual only, so it never touches the game's seeded random numbers.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // 24 bits fit a float exactly; the result runs from 0 to 1, both included.
    return float(seed_ & 0xFFFFFF) / float(0xFFFFFF);
}

Vec3 ParticleSystem::emissionPoint(Vec3& direction) {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    float s = (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
    Vec3 local{0, 0, 0};
    Vec3 dirLocal{0, 1, 0};
    float a = random01() * 2 * kPi;
    // The square root spreads cone births evenly over the disc instead of crowding the centre: a
    // draw of 0.25 lands at half the radius.
    float r = std::sqrt(random01()) * shapeRadius;
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere: {
            Vec3 d{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
            float len = glm::length(d);
            dirLocal = len > 1e-4f ? d / len : Vec3(0, 1, 0);
            local = dirLocal * r;
            break;
        }
        case ParticleShape::Cone: {
            local = {std::cos(a) * r, 0, std::sin(a) * r};
            // The lean grows with distance from the axis: straight up at the centre, coneAngle at
            // the rim. For 20 degrees, a birth at half the radius gets 0.364 * 0.5 = 0.182, about
            // 10 degrees.
            float spread = std::tan(coneAngle * kDegToRad) * (r / std::max(shapeRadius, 1e-4f));
            dirLocal = glm::normalize(Vec3(std::cos(a) * spread, 1, std::sin(a) * spread));
            break;
        }
    }
    direction = t.rotation() * dirLocal;
    return t.position() + t.rotation() * (local * s);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    pending_ += dt;
    while (pending_ >= kTick) {
        pending_ -= kTick;
        tick();
    }
}

void ParticleSystem::advance(int ticks) {
    for (int i = 0; i < ticks; ++i) tick();
}

void ParticleSystem::tick() {
    const float dt = kTick;
    ++ticks_;
    playTime_ += dt;
    const Vec3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // Dividing slows a particle without ever reversing it, however large drag is.
        if (drag > 0) p.velocity /= (1 + drag * dt);
        if (turbulence > 0)
            p.velocity += Vec3(random01() - 0.5f, 0, random01() - 0.5f) * (turbulence * dt * 10.0f);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    auto emit = [&] {
        if (int(particles_.size()) >= maxParticles) return;
        Particle p;
        Vec3 dir;
        p.position = emissionPoint(dir);
        p.velocity = dir * startSpeed * (0.8f + 0.4f * random01());
        p.lifetime = startLifetime * (0.75f + 0.5f * random01());
        p.sizeJitter = 0.7f + 0.6f * random01();
        p.spin = random01() * 2 * kPi;
        particles_.push_back(p);
    };
    if (!burstDone_) {
        for (int i = 0; i < burstCount; ++i) emit();
        burstDone_ = true;
    }
    // Fractions carry over between ticks: a rate of 10 adds 0.2 a tick, so about one particle
    // every five ticks. Debt is paid even when emit() finds the system full, so no backlog bursts
    // out later.
    emitDebt_ += emissionRate * dt;
    while (emitDebt_ >= 1) {
        emit();
        emitDebt_ -= 1;
    }
    if (!looping && playTime_ > startLifetime) playing_ = false;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
    Color c = startColor + (endColor - startColor) * t;
    // Fade in over the first tenth of life, so particles never pop into view.
    c.w *= std::min(1.0f, t * 10.0f);
    return c;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
    const Transform& tr = transform();
    Vec3 scale = tr.lossyScale();
    float s = (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
    return startSize * p.sizeJitter * (1 + (endSizeFactor - 1) * t) * s;
}

}  // namespace rubble
