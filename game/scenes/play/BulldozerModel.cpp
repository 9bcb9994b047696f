#include "game/scenes/play/BulldozerModel.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

// Heavy against the pieces (mass 1 each) so that it shoves them aside rather than being held up.
constexpr float kMass = 400;
// Tracks slide on the ground as the driving velocity says; the blade grips what it pushes a little.
constexpr float kTrackFriction = 0.2f;
constexpr float kBladeFriction = 0.5f;

std::shared_ptr<Material> material(const char* name, Color color, float metallic = 0,
                                   float smoothness = 0.3f) {
    auto m = std::make_shared<Material>(name, color);
    if (metallic > 0) {
        m->enableKeyword(Material::kMetallicGlossMap);
        m->metallic = metallic;
        m->smoothness = smoothness;
    }
    return m;
}

struct Paint {
    std::shared_ptr<Material> yellow = material("BulldozerPaint", {0.96f, 0.68f, 0.08f, 1}, 0.3f, 0.5f);
    std::shared_ptr<Material> track = material("BulldozerTrack", {0.13f, 0.13f, 0.14f, 1});
    std::shared_ptr<Material> steel = material("BulldozerSteel", {0.55f, 0.56f, 0.58f, 1}, 0.9f, 0.6f);
    std::shared_ptr<Material> glass = material("BulldozerGlass", {0.16f, 0.24f, 0.3f, 1}, 0.5f, 0.9f);
    std::shared_ptr<Material> lamp = [] {
        auto m = material("BulldozerLamp", {1, 0.95f, 0.7f, 1});
        m->emission = 2.5f;  // glows
        return m;
    }();
};

MeshRenderer& shape(GameObject& o, MeshKind mesh, const std::shared_ptr<Material>& m, Vec3 offset,
                    Vec3 scale) {
    MeshRenderer& r = o.addComponent<MeshRenderer>(mesh, m);
    r.localOffset = offset;
    r.localScale = scale;
    return r;
}

// A part of the vehicle with its own collider; it moves with the body above it.
GameObject& part(Engine& engine, GameObject& parent, const char* name, Vec3 at, Vec3 size, float friction) {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size).setFriction(friction);
    return o;
}

GameObject& smokeEffect(Engine& engine, GameObject& parent, Vec3 at) {
    GameObject& o = engine.createObject("SmokeEffect", &parent);
    o.transform().setLocalPosition(at);
    ParticleSystem& smoke = o.addComponent<ParticleSystem>();
    smoke.startLifetime = 2.2f;
    smoke.startSpeed = 1.4f;
    smoke.startSize = 0.35f;
    smoke.endSizeFactor = 6;
    smoke.gravityModifier = -0.05f;
    smoke.emissionRate = 14;
    smoke.coneAngle = 12;
    smoke.shapeRadius = 0.08f;
    smoke.drag = 0.6f;
    smoke.turbulence = 0.4f;
    smoke.startColor = {0.32f, 0.31f, 0.3f, 0.7f};
    smoke.endColor = {0.6f, 0.6f, 0.6f, 0};
    smoke.blend = ParticleBlend::Alpha;
    return o;
}

// Two glowing lamps on the cab's front with a soft halo around each.
GameObject& headlights(Engine& engine, GameObject& parent, const Paint& paint) {
    GameObject& o = engine.createObject("LightEffect", &parent);
    o.transform().setLocalPosition({0, 2.45f, 0.28f});  // under the roof's front edge
    for (float x : {-0.55f, 0.55f}) {
        MeshRenderer& lamp = shape(o, MeshKind::Sphere, paint.lamp, {x, 0, 0}, {0.28f, 0.28f, 0.16f});
        lamp.castShadows = false;
        GameObject& halo = engine.createObject("Halo", &o);
        halo.transform().setLocalPosition({x, 0, 0.12f});
        ParticleSystem& glow = halo.addComponent<ParticleSystem>();
        glow.startLifetime = 0.4f;
        glow.startSpeed = 0;
        glow.startSize = 0.9f;
        glow.emissionRate = 12;
        glow.shape = ParticleShape::Point;
        glow.worldSpace = false;  // stays on the lamp while driving
        glow.startColor = {1, 0.9f, 0.6f, 0.35f};
        glow.endColor = {1, 0.9f, 0.6f, 0};
        glow.blend = ParticleBlend::Additive;
    }
    return o;
}

}  // namespace

BulldozerModel buildBulldozerModel(Engine& engine, Vec3 position) {
    const Paint paint;
    BulldozerModel model;
    GameObject& root = engine.createObject("Bulldozer");
    root.transform().setPosition(position);
    Rigidbody& body = root.addComponent<Rigidbody>();
    body.setMass(kMass);
    body.setAngularDrag(5);
    // It turns only when steered, and never tips over however hard it pushes.
    body.setConstraints(FreezeRotation);
    model.root = &root;

    // Tracks and hull: one collider round both, on the body's own object. The whole vehicle stays low in
    // front so that the driver's view from the cab (1.7 up, just behind the middle) goes over the hood.
    root.addComponent<BoxCollider>(Vec3(3.1f, 1.2f, 4.2f)).setCenter({0, 0.6f, 0});
    root.getComponent<BoxCollider>()->setFriction(kTrackFriction);
    for (float x : {-1.2f, 1.2f}) {
        shape(root, MeshKind::Box, paint.track, {x, 0.45f, 0}, {0.7f, 0.9f, 4.2f});
        for (float z : {-1.7f, 1.7f}) {  // the wheels at the ends of each track, their axles along x
            GameObject& wheel = engine.createObject("Wheel", &root);
            wheel.transform().setLocalPosition({x * 1.04f, 0.45f, z});
            wheel.transform().setLocalEulerAngles({0, 0, 90});
            shape(wheel, MeshKind::Cylinder, paint.steel, {0, 0, 0}, {0.8f, 0.37f, 0.8f});
        }
    }
    // Nothing in front of the cab stands higher than the hull's deck (1.05 up): the engine sits behind the
    // cab, and the blade stays below the driver's line of sight to the ground a few units ahead.
    shape(root, MeshKind::Box, paint.yellow, {0, 0.8f, -0.1f}, {1.9f, 0.5f, 3.6f});     // hull
    shape(root, MeshKind::Box, paint.yellow, {0, 1.22f, -1.65f}, {1.5f, 0.35f, 0.5f});  // engine, behind
    shape(root, MeshKind::Box, paint.track, {0, 1.41f, -1.65f}, {1.2f, 0.04f, 0.35f});  // its grille

    // The cab: an open canopy of four posts under a roof, with a back wall and tinted side windows.
    GameObject& cab = part(engine, root, "Cab", {0, 1.9f, -0.55f}, {1.7f, 1.4f, 1.5f}, 0.4f);
    shape(cab, MeshKind::Box, paint.yellow, {0, 0.7f, 0}, {1.85f, 0.1f, 1.65f});  // roof
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.72f, 0.72f})
            shape(cab, MeshKind::Box, paint.yellow, {x, 0, z}, {0.1f, 1.4f, 0.1f});
    shape(cab, MeshKind::Box, paint.yellow, {0, 0, -0.74f}, {1.6f, 1.4f, 0.06f});  // back wall
    for (float x : {-0.8f, 0.8f}) shape(cab, MeshKind::Box, paint.glass, {x, 0.1f, 0}, {0.04f, 0.8f, 1.34f});

    // The blade: a wide steel plate in front on two push arms, reaching down to the ground.
    GameObject& blade = part(engine, root, "Blade", {0, 0.45f, 2.55f}, {3.6f, 0.9f, 0.25f}, kBladeFriction);
    shape(blade, MeshKind::Box, paint.steel, {0, 0, 0}, {3.6f, 0.9f, 0.25f});
    shape(blade, MeshKind::Box, paint.yellow, {0, 0.47f, -0.05f}, {3.6f, 0.08f, 0.3f});  // top rim
    for (float x : {-1.0f, 1.0f})
        shape(blade, MeshKind::Box, paint.yellow, {x, 0, -0.55f}, {0.2f, 0.25f, 0.9f});

    // A rock guard behind the blade, up past the driver's eyes: what the blade tips back over itself stops
    // there rather than coming to rest on the deck, where it would fill the cab's view. It stands back from
    // the blade's face, so that a tower the blade pushes at its foot still topples away from it; thin bars in
    // front, so the driver sees through it, and a collider deep enough that a piece does not pass through.
    constexpr float kGuardHeight = 2.0f, kGuardWidth = 3.6f, kGuardDepth = 0.4f, kGuardFront = 2.0f;
    GameObject& guard =
        part(engine, root, "BladeGuard", {0, 0.9f + kGuardHeight / 2, kGuardFront - kGuardDepth / 2},
             {kGuardWidth, kGuardHeight, kGuardDepth}, 0);
    const float front = kGuardDepth / 2 - 0.05f;
    shape(guard, MeshKind::Box, paint.yellow, {0, kGuardHeight / 2, front},
          {kGuardWidth, 0.08f, 0.1f});  // rail
    for (float x : {-1.75f, 1.75f})
        shape(guard, MeshKind::Box, paint.yellow, {x, 0, front}, {0.1f, kGuardHeight, 0.1f});
    for (int i = -3; i <= 3; ++i)
        shape(guard, MeshKind::Box, paint.steel, {0.45f * float(i), 0, front}, {0.04f, kGuardHeight, 0.04f});

    // The exhaust rises behind the cab, out of the driver's view.
    GameObject& exhaust = engine.createObject("Exhaust", &root);
    exhaust.transform().setLocalPosition({0.65f, 2.0f, -1.55f});
    shape(exhaust, MeshKind::Cylinder, paint.track, {0, 0, 0}, {0.16f, 0.8f, 0.16f});
    model.smoke = &smokeEffect(engine, exhaust, {0, 0.85f, 0});
    model.light = &headlights(engine, root, paint);

    GameObject& camera = engine.createObject("bulldozerCamera", &root);
    // Down at what it pushes from every place: from the cab (1.7 up) over the blade, from behind and above
    // with the bulldozer in the lower half of the view.
    camera.transform().setLocalEulerAngles({15, 0, 0});
    Camera& view = camera.addComponent<Camera>();
    view.depth = 1;  // drawn over the main camera while both are enabled
    view.nearClip = 0.1f;
    model.camera = &camera;
    return model;
}

GameObject& buildBulldozerPlatform(Engine& engine, Vec3 start) {
    constexpr Vec3 kSize{10, 1, 7};
    GameObject& platform = engine.createObject("bulldozerPlatform");
    // Its far edge meets the ground's near edge (z = -40), so the bulldozer drives straight on.
    platform.transform().setPosition({start.x, -kSize.y / 2, -40 - kSize.z / 2});
    auto concrete = std::make_shared<Material>("BulldozerPlatform", Color(0.52f, 0.5f, 0.47f, 1));
    concrete->enableKeyword(Material::kNormalMap);
    platform.addComponent<MeshRenderer>(MeshKind::Box, concrete).localScale = kSize;
    platform.addComponent<BoxCollider>(kSize).setFriction(0.8f);
    return platform;
}

}  // namespace rubble
