#include "game/templates/WeaponTemplates.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/PlayScene/Weapons/Blast.h"
#include "game/Scripts/PlayScene/Weapons/DropPull.h"
#include "game/Scripts/PlayScene/Weapons/ExplosionLook.h"
#include "game/Scripts/PlayScene/Weapons/ImpactFeedback.h"
#include "game/Scripts/PlayScene/Weapons/LaunchThrow.h"
#include "game/Scripts/PlayScene/Weapons/RocketThrust.h"
#include "game/Scripts/PlayScene/Weapons/Shuriken.h"
#include "game/Scripts/PlayScene/Weapons/bouncingBall.h"
#include "game/Scripts/PlayScene/Weapons/capsule.h"
#include "game/Scripts/PlayScene/Weapons/fireBall.h"
#include "game/Scripts/PlayScene/Weapons/remoteBomb.h"
#include "game/Scripts/PlayScene/Weapons/rocket.h"

namespace rubble {

namespace {

// Masses are chosen against the launch impulses (200, 600, 1200 for the balls, 180000 for the capsule
// and the shuriken). The level stands 80 units from the opening camera: a ball must cross that before
// gravity brings it down to the grass, so the balls leave at 60 to 80 units per second (about a second's
// flight, five units of drop). The pieces they hit weigh 1.
constexpr float kSmallBallMass = 2.5f;        // 200 / 2.5 = 80 units per second
constexpr float kMediumBallMass = 7.5f;       // 600 / 7.5 = 80
constexpr float kBigBallMass = 20;            // 1200 / 20 = 60
constexpr float kHeavyProjectileMass = 4500;  // 180000 / 4500 = 40
constexpr float kBouncingBallMass = 20;       // dropped, not thrown: its launch impulse is next to nothing
constexpr float kFireBallSpeed = 70;          // its own throw: its launch impulse is next to nothing

std::shared_ptr<Material> material(const char* name, Color color, float smoothness = 0.4f,
                                   float metallic = 0.0f) {
    auto m = std::make_shared<Material>(name, color);
    m->smoothness = smoothness;
    if (metallic > 0) {
        m->enableKeyword(Material::kMetallicGlossMap);
        m->metallic = metallic;
    }
    return m;
}

std::shared_ptr<Material> glowing(const char* name, Color color, float emission) {
    auto m = std::make_shared<Material>(name, color, "Unlit");
    m->emission = emission;
    return m;
}

// Weapons fly fast and many are small: their motion is swept so that they cannot pass through a piece.
Rigidbody& body(GameObject& o, float mass) {
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setCollisionDetection(CollisionDetection::Continuous);
    return rb;
}

// A ball of the given diameter: sphere mesh, sphere collider, body.
GameObject& ball(Engine& engine, const char* name, float diameter, float mass,
                 std::shared_ptr<Material> look) {
    GameObject& o = engine.createPrototype(name);
    MeshRenderer& mesh = o.addComponent<MeshRenderer>(MeshKind::Sphere, std::move(look));
    mesh.localScale = Vec3(diameter);
    o.addComponent<SphereCollider>(diameter * 0.5f);
    body(o, mass);
    return o;
}

// A ball thrown at the structure, showing where it strikes.
GameObject& thrownBall(Engine& engine, const char* name, float diameter, float mass, Color color) {
    GameObject& o = ball(engine, name, diameter, mass, material(name, color));
    o.addComponent<ImpactFeedback>();
    return o;
}

// A mesh on a child object, turned so that the mesh's own axis `meshAxis` lies along `along`.
GameObject& turnedMesh(Engine& engine, GameObject& parent, MeshKind kind, std::shared_ptr<Material> look,
                       Vec3 meshAxis, Vec3 along, Vec3 scale) {
    GameObject& child = engine.createObject("mesh", &parent);
    child.transform().setLocalRotation(Quat(meshAxis, along));
    MeshRenderer& mesh = child.addComponent<MeshRenderer>(kind, std::move(look));
    mesh.localScale = scale;
    return child;
}

// How big an explosion is: the reach and push of its blast and the size of its flash. A bomb sticks where
// it first lands, which on most levels is the narrow top of the structure, so a bomb's reach goes
// twice as far down as across: it blows down into the floors that carry it. Even the small one
// brings a slender spire's top floors down; the big one a tower's top half. A rocket strikes a structure's
// side and blows all round.
struct BlastSize {
    float radius;
    float strength;
    float look;  // the fireball's size: the push reaches well beyond the flash
    float reachBelow = 0;
};
constexpr float kBombDepth = 2.0f;
constexpr BlastSize kSmallBlast{13.0f, 18.0f, 3.0f, 13.0f * kBombDepth};
constexpr BlastSize kMediumBlast{15.0f, 26.0f, 5.0f, 15.0f * kBombDepth};
constexpr BlastSize kBigBlast{18.0f, 40.0f, 8.0f, 18.0f * kBombDepth};
constexpr BlastSize kRocketBlast{13.0f, 24.0f, 5.0f};

// The explosion effect, hidden until its owner sets it off: the blast that pushes what is around it, and
// the look (fireball, smoke, dust, a shake of the view), which stays in the world after the bomb is gone.
GameObject& explosionEffect(Engine& engine, GameObject& parent, BlastSize size) {
    GameObject& effect = engine.createObject("explosion", &parent);
    effect.setActive(false);
    Blast& blast = effect.addComponent<Blast>();
    blast.radius = size.radius;
    blast.strength = size.strength;
    blast.reachBelow = size.reachBelow;
    effect.addComponent<ExplosionLook>().size = size.look;
    return effect;
}

// The wave an armed bomb shows: a pulsing ring of light around it.
GameObject& waveEffect(Engine& engine, GameObject& parent, float bombDiameter) {
    GameObject& wave = engine.createObject("ondeParticle", &parent);
    wave.setActive(false);
    ParticleSystem& ps = wave.addComponent<ParticleSystem>();
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = bombDiameter * 0.5f;
    ps.startSpeed = 1.2f;
    ps.startLifetime = 0.7f;
    ps.startSize = bombDiameter * 0.4f;
    ps.endSizeFactor = 1.8f;
    ps.emissionRate = 30;
    ps.maxParticles = 40;
    ps.worldSpace = false;
    ps.startColor = Color(0.3f, 0.9f, 1.0f, 0.8f);
    ps.endColor = Color(0.3f, 0.9f, 1.0f, 0);
    ps.blend = ParticleBlend::Additive;
    ps.pulsePeriod = 0.8f;
    return wave;
}

GameObject& remoteBombTemplate(Engine& engine, const char* name, float diameter, float mass,
                               BlastSize blast) {
    GameObject& bomb = engine.createPrototype(name);
    bomb.setTag("remoteBomb");
    MeshRenderer& mesh = bomb.addComponent<MeshRenderer>(
        MeshKind::Sphere, material("RemoteBomb", Color(0.15f, 0.15f, 0.17f, 1), 0.6f, 0.6f));
    mesh.localScale = Vec3(diameter);
    // A red light on top says which way is up and that it is live.
    GameObject& light = engine.createObject("light", &bomb);
    light.transform().setLocalPosition({0, diameter * 0.5f, 0});
    light.addComponent<MeshRenderer>(MeshKind::Sphere, glowing("BombLight", Color(1, 0.15f, 0.1f, 1), 2))
        .localScale = Vec3(diameter * 0.3f);
    bomb.addComponent<SphereCollider>(diameter * 0.5f);
    body(bomb, mass);
    bomb.addComponent<DropPull>();
    remoteBomb& component = bomb.addComponent<remoteBomb>();
    component.ondeParticle = ObjectRef(waveEffect(engine, bomb, diameter));
    component.explosion = ObjectRef(explosionEffect(engine, bomb, blast));
    return bomb;
}

// Big and heavy for a ball that bounces: it lands on the structure's top with the weight to knock in what
// it does not take out, and bounces back onto it rather than off it at the first piece.
GameObject& bouncingBallTemplate(Engine& engine) {
    GameObject& o = ball(engine, "BouncingBall", 2.5f, kBouncingBallMass,
                         material("BouncingBall", Color(0.95f, 0.3f, 0.75f, 1), 0.8f));
    o.setTag("bouncingBall");
    SphereCollider& collider = *o.getComponent<SphereCollider>();
    collider.setBounciness(0.8f);
    collider.setFriction(0.2f);
    o.addComponent<DropPull>();
    o.addComponent<bouncingBall>();
    return o;
}

GameObject& capsuleTemplate(Engine& engine) {
    // Launched with the camera's yaw + 90, its own -x axis points along the view: it flies lengthways.
    // A pill of two halves, red and white: the red capsule, its +x half sleeved in white.
    GameObject& o = engine.createPrototype("Capsule");
    turnedMesh(engine, o, MeshKind::Capsule, material("Capsule", Color(0.82f, 0.2f, 0.16f, 1), 0.6f),
               axis::up, axis::right, Vec3(0.8f));
    auto white = material("CapsuleWhite", Color(0.92f, 0.93f, 0.95f, 1), 0.7f);
    constexpr float kRadius = 0.404f, kCapCentre = 0.4f;  // a hair wider than the red's 0.4
    turnedMesh(engine, o, MeshKind::Cylinder, white, axis::up, axis::right,
               {2 * kRadius, kCapCentre / 2, 2 * kRadius})
        .transform()
        .setLocalPosition({kCapCentre / 2, 0, 0});
    turnedMesh(engine, o, MeshKind::Sphere, white, axis::up, axis::right, Vec3(2 * kRadius))
        .transform()
        .setLocalPosition({kCapCentre, 0, 0});
    o.addComponent<CapsuleCollider>(0.4f, 1.6f, 0);
    body(o, kHeavyProjectileMass);
    o.addComponent<ImpactFeedback>();
    o.addComponent<capsule>();
    return o;
}

GameObject& rocketTemplate(Engine& engine) {
    // Launched with the camera's yaw + 90 and roll + 90, its own +y axis points along the camera's
    // heading: the nose, the collider and the thrust all lie along +y.
    GameObject& o = engine.createPrototype("Rocket");
    turnedMesh(engine, o, MeshKind::Rocket, material("Rocket", Color(0.85f, 0.85f, 0.88f, 1), 0.6f, 0.5f),
               axis::forward, axis::up, Vec3(0.7f));
    o.addComponent<CapsuleCollider>(0.25f, 1.4f, 1);
    Rigidbody& rb = body(o, 2);
    rb.setUseGravity(false);
    rb.setAngularDrag(5);
    o.addComponent<RocketThrust>().noseAxis = axis::up;
    rocket& component = o.addComponent<rocket>();
    component.explosion = ObjectRef(explosionEffect(engine, o, kRocketBlast));
    return o;
}

// A ball of glowing embers, lit like the other weapons so that it reads as round, trailing flames. It is
// thrown where the player taps, at the speed of a small ball.
GameObject& fireBallTemplate(Engine& engine) {
    auto look = material("FireBall", Color(1, 0.42f, 0.08f, 1), 0.3f);
    look->enableKeyword(Material::kNormalMap);  // a rough, uneven surface
    look->detail = 0.6f;
    look->emission = 0.55f;
    GameObject& o = ball(engine, "FireBall", 0.8f, 1, std::move(look));
    o.setTag("fireBall");
    o.addComponent<LaunchThrow>().speed = kFireBallSpeed;
    o.addComponent<fireBall>();
    GameObject& flames = engine.createObject("flames", &o);
    ParticleSystem& ps = flames.addComponent<ParticleSystem>();
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 0.35f;
    ps.startSpeed = 0.4f;
    ps.startLifetime = 0.45f;
    ps.startSize = 0.55f;
    ps.endSizeFactor = 0.4f;
    ps.gravityModifier = -0.4f;
    ps.turbulence = 0.6f;
    ps.emissionRate = 30;
    ps.maxParticles = 30;
    ps.startColor = Color(1, 0.7f, 0.18f, 0.8f);
    ps.endColor = Color(0.8f, 0.15f, 0.02f, 0);
    ps.blend = ParticleBlend::Additive;
    return o;
}

GameObject& shurikenTemplate(Engine& engine) {
    // A flat star in its own y-z plane, spun about its own x axis.
    GameObject& o = engine.createPrototype("Shuriken");
    MeshRenderer& mesh = o.addComponent<MeshRenderer>(
        MeshKind::Shuriken, material("Shuriken", Color(0.6f, 0.62f, 0.68f, 1), 0.8f, 0.9f));
    mesh.localScale = Vec3(1.2f);
    // The hub: a dark ring with a hole through the middle, across the blades.
    turnedMesh(engine, o, MeshKind::Cylinder,
               material("ShurikenHub", Color(0.3f, 0.32f, 0.36f, 1), 0.7f, 0.9f), axis::up, axis::right,
               {0.3f, 0.08f, 0.3f});
    turnedMesh(engine, o, MeshKind::Cylinder, material("ShurikenHole", Color(0.05f, 0.05f, 0.06f, 1)),
               axis::up, axis::right, {0.12f, 0.09f, 0.12f});
    o.addComponent<BoxCollider>(Vec3(0.12f, 1.0f, 1.0f));
    body(o, kHeavyProjectileMass);
    o.addComponent<ImpactFeedback>();
    o.addComponent<Shuriken>();
    return o;
}

using Factory = GameObject& (*)(Engine&);

}  // namespace

void registerWeaponTemplates(Engine& engine) {
    namespace wt = weapon_templates;
    Resources& store = engine.resources();
    store.addTemplate(wt::kSmallBall, [](Engine& e) -> GameObject& {
        return thrownBall(e, "SmallBall", 1.0f, kSmallBallMass, Color(0.9f, 0.2f, 0.2f, 1));
    });
    store.addTemplate(wt::kMediumBall, [](Engine& e) -> GameObject& {
        return thrownBall(e, "MediumBall", 1.6f, kMediumBallMass, Color(0.95f, 0.6f, 0.15f, 1));
    });
    store.addTemplate(wt::kBigBall, [](Engine& e) -> GameObject& {
        return thrownBall(e, "BigBall", 2.4f, kBigBallMass, Color(0.25f, 0.4f, 0.9f, 1));
    });
    store.addTemplate(wt::kSmallRemoteBomb, [](Engine& e) -> GameObject& {
        return remoteBombTemplate(e, "SmallRemoteBomb", 0.6f, 2, kSmallBlast);
    });
    store.addTemplate(wt::kMediumRemoteBomb, [](Engine& e) -> GameObject& {
        return remoteBombTemplate(e, "MediumRemoteBomb", 0.9f, 3, kMediumBlast);
    });
    store.addTemplate(wt::kBigRemoteBomb, [](Engine& e) -> GameObject& {
        return remoteBombTemplate(e, "BigRemoteBomb", 1.3f, 4, kBigBlast);
    });
    store.addTemplate(wt::kBouncingBall, Factory(bouncingBallTemplate));
    store.addTemplate(wt::kCapsule, Factory(capsuleTemplate));
    store.addTemplate(wt::kRocket, Factory(rocketTemplate));
    store.addTemplate(wt::kFireBall, Factory(fireBallTemplate));
    store.addTemplate(wt::kShuriken, Factory(shurikenTemplate));
}

}  // namespace rubble
