#include "templates/FireTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

// Flickering tongues of flame born all round the piece, rising as they burn from yellow to dark red,
// drawn additively so that they glow.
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
    flame.startColor = {1.0f, 0.72f, 0.22f, 1.0f};
    flame.endColor = {0.85f, 0.15f, 0.02f, 0.0f};
    flame.blend = ParticleBlend::Additive;
}

// A thin grey smoke above the flame, slower and wider, blended over the scene.
void makeSmoke(ParticleSystem& smoke) {
    smoke.startLifetime = 2.0f;
    smoke.emissionRate = 4;
    smoke.startSpeed = 0.6f;
    smoke.startSize = 0.9f;
    smoke.endSizeFactor = 2.5f;
    smoke.gravityModifier = -0.08f;
    smoke.turbulence = 0.5f;
    smoke.maxParticles = 16;
    smoke.shape = ParticleShape::Cone;
    smoke.shapeRadius = 0.6f;
    smoke.coneAngle = 15;
    smoke.startColor = {0.25f, 0.23f, 0.2f, 0.3f};
    smoke.endColor = {0.3f, 0.3f, 0.3f, 0.0f};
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
