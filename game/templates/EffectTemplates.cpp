#include "game/templates/EffectTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"

namespace rubble {

namespace {

// The look of a burst of particles; what it leaves out stays as a particle system has it.
struct BurstLook {
    int count;
    float shapeRadius;
    float startSpeed;
    float drag;
    float gravityModifier = 0;
    float startLifetime;
    float startSize;
    float endSizeFactor;
    float turbulence = 0;
    Color startColor;
    Color endColor;
    ParticleBlend blend;
};

// Every particle at once from a sphere, none after.
void burst(GameObject& o, const BurstLook& look) {
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.emissionRate = 0;
    ps.burstCount = look.count;
    ps.maxParticles = look.count;
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = look.shapeRadius;
    ps.startSpeed = look.startSpeed;
    ps.drag = look.drag;
    ps.gravityModifier = look.gravityModifier;
    ps.startLifetime = look.startLifetime;
    ps.startSize = look.startSize;
    ps.endSizeFactor = look.endSizeFactor;
    ps.turbulence = look.turbulence;
    ps.startColor = look.startColor;
    ps.endColor = look.endColor;
    ps.blend = look.blend;
}

// At a blast radius of 1: a fireball that swells and cools from yellow to red, a dark puff of smoke that
// rises and thins, and dust thrown out and falling back, where the pieces fly.
GameObject& buildExplosion(Engine& engine) {
    GameObject& effect = engine.createPrototype("explosionEffect");
    effect.addComponent<OneShotEffect>().lifetime = 3;
    burst(effect, {.count = 36,
                   .shapeRadius = 0.15f,
                   .startSpeed = 2.4f,
                   .drag = 6,
                   .startLifetime = 0.55f,
                   .startSize = 0.55f,
                   .endSizeFactor = 2.4f,
                   .turbulence = 0.3f,
                   // Next to no blue: however many overlap, the glow stays yellow and never turns white.
                   .startColor = Color(1.0f, 0.72f, 0.2f, 0.75f),
                   .endColor = Color(0.75f, 0.14f, 0.02f, 0),
                   .blend = ParticleBlend::Additive});
    burst(engine.createObject("smoke", &effect), {.count = 16,
                                                  .shapeRadius = 0.3f,
                                                  .startSpeed = 0.9f,
                                                  .drag = 1.5f,
                                                  .gravityModifier = -0.12f,
                                                  .startLifetime = 2.6f,
                                                  .startSize = 0.6f,
                                                  .endSizeFactor = 3.2f,
                                                  .turbulence = 0.2f,
                                                  .startColor = Color(0.13f, 0.12f, 0.11f, 0.65f),
                                                  .endColor = Color(0.38f, 0.37f, 0.36f, 0),
                                                  .blend = ParticleBlend::Alpha});
    burst(engine.createObject("dust", &effect), {.count = 30,
                                                 .shapeRadius = 0.4f,
                                                 .startSpeed = 3.2f,
                                                 .drag = 1.2f,
                                                 .gravityModifier = 0.7f,
                                                 .startLifetime = 1.5f,
                                                 .startSize = 0.16f,
                                                 .endSizeFactor = 1.8f,
                                                 .startColor = Color(0.45f, 0.38f, 0.3f, 0.9f),
                                                 .endColor = Color(0.52f, 0.47f, 0.42f, 0),
                                                 .blend = ParticleBlend::Alpha});
    return effect;
}

// At a piece size of 1: a soft pale puff where the piece was.
GameObject& buildPuff(Engine& engine) {
    GameObject& effect = engine.createPrototype("puffEffect");
    effect.addComponent<OneShotEffect>().lifetime = 1.2f;
    burst(effect, {.count = 14,
                   .shapeRadius = 0.45f,
                   .startSpeed = 1.3f,
                   .drag = 2.5f,
                   .gravityModifier = -0.05f,
                   .startLifetime = 0.9f,
                   .startSize = 0.55f,
                   .endSizeFactor = 2.2f,
                   .startColor = Color(0.85f, 0.85f, 0.9f, 0.7f),
                   .endColor = Color(0.85f, 0.85f, 0.9f, 0),
                   .blend = ParticleBlend::Alpha});
    return effect;
}

}  // namespace

void registerEffectTemplates(Engine& engine) {
    engine.resources().addTemplate(kExplosionEffectPath, buildExplosion);
    engine.resources().addTemplate(kPuffEffectPath, buildPuff);
}

}  // namespace rubble
