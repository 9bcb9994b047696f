#include "game/templates/FireTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

// Flickering tongues of flame born all round the piece, rising as they burn from yellow through orange to
// dark red, drawn additively so that they glow. They carry next to no blue and are half see-through: where
// many overlap the glow deepens to yellow and never saturates to white.
void makeFlame(ParticleSystem& flame) {
    flame.startLifetime = 0.6f;  // the burn steps change lifetime and rate as the fire grows and dies
    flame.emissionRate = 15;
    flame.startSpeed = 0.5f;
    flame.startSize = 2.2f;
    flame.endSizeFactor = 0.45f;
    flame.gravityModifier = -0.3f;
    flame.turbulence = 0.8f;
    flame.maxParticles = 60;
    flame.shape = ParticleShape::Sphere;
    flame.shapeRadius = 0.8f;  // the flame object is half the piece's size: just inside its surface
    flame.startColor = {1.0f, 0.5f, 0.04f, 0.45f};
    flame.endColor = {0.6f, 0.07f, 0.0f, 0.0f};
    flame.blend = ParticleBlend::Additive;
}

// Smoke that rises dark from the top of the flame, widening and thinning to a pale grey as it goes.
void makeSmoke(ParticleSystem& smoke) {
    smoke.startLifetime = 3.2f;
    smoke.emissionRate = 6;
    smoke.startSpeed = 0.8f;
    smoke.startSize = 1.0f;
    smoke.endSizeFactor = 3.5f;
    smoke.gravityModifier = -0.12f;
    smoke.turbulence = 0.5f;
    smoke.maxParticles = 24;
    smoke.shape = ParticleShape::Cone;
    smoke.shapeRadius = 0.6f;
    smoke.coneAngle = 15;
    smoke.startColor = {0.1f, 0.09f, 0.08f, 0.6f};
    smoke.endColor = {0.42f, 0.41f, 0.4f, 0.0f};
    smoke.blend = ParticleBlend::Alpha;
}

GameObject& buildFlame(Engine& engine) {
    GameObject& fire = engine.createPrototype("fire");
    makeFlame(fire.addComponent<ParticleSystem>());
    GameObject& smoke = engine.createObject("smoke", &fire);
    smoke.transform().setLocalPosition({0, 1.4f, 0});
    makeSmoke(smoke.addComponent<ParticleSystem>());
    return fire;
}

}  // namespace

void registerFireTemplates(Engine& engine) {
    engine.resources().addTemplate(kFlameTemplatePath, buildFlame);
}

}  // namespace rubble
