#include "templates/EffectTemplates.h"

#include "Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

// Every particle at once, none after.
ParticleSystem& burst(GameObject& o, int count) {
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.emissionRate = 0;
    ps.burstCount = count;
    ps.maxParticles = count;
    ps.shape = ParticleShape::Sphere;
    return ps;
}

// At a blast radius of 1: a fireball that swells and cools from yellow to red, a dark puff of smoke that
// rises and thins, and dust thrown out and falling back, where the pieces fly.
GameObject& buildExplosion(Engine& engine) {
    GameObject& effect = engine.createPrototype("explosionEffect");
    effect.addComponent<OneShotEffect>().lifetime = 3;

    ParticleSystem& fire = burst(effect, 36);
    fire.shapeRadius = 0.15f;
    fire.startSpeed = 2.4f;
    fire.drag = 6;
    fire.startLifetime = 0.55f;
    fire.startSize = 0.55f;
    fire.endSizeFactor = 2.4f;
    fire.turbulence = 0.3f;
    // Next to no blue: however many overlap, the glow stays yellow and never turns white.
    fire.startColor = Color(1.0f, 0.72f, 0.2f, 0.75f);
    fire.endColor = Color(0.75f, 0.14f, 0.02f, 0);
    fire.blend = ParticleBlend::Additive;

    GameObject& smokeObject = engine.createObject("smoke", &effect);
    ParticleSystem& smoke = burst(smokeObject, 16);
    smoke.shapeRadius = 0.3f;
    smoke.startSpeed = 0.9f;
    smoke.drag = 1.5f;
    smoke.gravityModifier = -0.12f;
    smoke.startLifetime = 2.6f;
    smoke.startSize = 0.6f;
    smoke.endSizeFactor = 3.2f;
    smoke.turbulence = 0.2f;
    smoke.startColor = Color(0.13f, 0.12f, 0.11f, 0.65f);
    smoke.endColor = Color(0.38f, 0.37f, 0.36f, 0);
    smoke.blend = ParticleBlend::Alpha;

    GameObject& dustObject = engine.createObject("dust", &effect);
    ParticleSystem& dust = burst(dustObject, 30);
    dust.shapeRadius = 0.4f;
    dust.startSpeed = 3.2f;
    dust.drag = 1.2f;
    dust.gravityModifier = 0.7f;
    dust.startLifetime = 1.5f;
    dust.startSize = 0.16f;
    dust.endSizeFactor = 1.8f;
    dust.startColor = Color(0.45f, 0.38f, 0.3f, 0.9f);
    dust.endColor = Color(0.52f, 0.47f, 0.42f, 0);
    dust.blend = ParticleBlend::Alpha;
    return effect;
}

// At a piece size of 1: a soft pale puff where the piece was.
GameObject& buildPuff(Engine& engine) {
    GameObject& effect = engine.createPrototype("puffEffect");
    effect.addComponent<OneShotEffect>().lifetime = 1.2f;
    ParticleSystem& puff = burst(effect, 14);
    puff.shapeRadius = 0.45f;
    puff.startSpeed = 1.3f;
    puff.drag = 2.5f;
    puff.gravityModifier = -0.05f;
    puff.startLifetime = 0.9f;
    puff.startSize = 0.55f;
    puff.endSizeFactor = 2.2f;
    puff.startColor = Color(0.85f, 0.85f, 0.9f, 0.7f);
    puff.endColor = Color(0.85f, 0.85f, 0.9f, 0);
    puff.blend = ParticleBlend::Alpha;
    return effect;
}

}  // namespace

void registerEffectTemplates(Engine& engine) {
    engine.resources().addTemplate(kExplosionEffectPath, buildExplosion);
    engine.resources().addTemplate(kPuffEffectPath, buildPuff);
}

}  // namespace rubble
