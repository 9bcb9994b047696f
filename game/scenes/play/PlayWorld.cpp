#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SolSound.h"
#include "game/scenes/play/PlayParts.h"
#include "game/scenes/presentation/SkySunAndCamera.h"

namespace rubble {

namespace {

constexpr float kGroundSize = 80;             // the arena, centred on the origin
constexpr float kGroundThickness = 1;         // its top is at y = 0
constexpr Vec3 kCameraPosition{0, 25, -55};   // in front of the level, above it
constexpr Vec3 kLevelMiddle{0, 8, 0};         // what the camera looks at
constexpr Vec3 kCleanerCentre{0, -15, 0};     // well below the ground's edge ...
constexpr Vec3 kCleanerSize{1600, 10, 1600};  // ... and far around the arena and the land
constexpr Color kLandColor{0.3f, 0.42f, 0.24f, 1};

// The rotation that turns the forward axis (+z) from `from` towards `to` (no roll).
Quat lookRotation(Vec3 from, Vec3 to) {
    Vec3 d = glm::normalize(to - from);
    float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    float pitch = std::asin(-d.y) * kRadToDeg;  // a positive pitch looks down
    return fromEuler(pitch, yaw, 0);
}

std::shared_ptr<Material> groundMaterial() {
    auto m = std::make_shared<Material>("Ground", Color(0.36f, 0.52f, 0.28f, 1));
    m->enableKeyword(Material::kNormalMap);
    m->detail = 0.35f;
    m->smoothness = 0.1f;
    m->friction = 0.8f;
    return m;
}

GameObject& buildGround(Engine& engine) {
    GameObject& ground = engine.createObject("Ground");
    auto& renderer = ground.addComponent<MeshRenderer>(MeshKind::Box, groundMaterial());
    renderer.localScale = {kGroundSize, kGroundThickness, kGroundSize};
    renderer.localOffset = {0, -kGroundThickness / 2, 0};
    renderer.castShadows = false;
    auto& collider = ground.addComponent<BoxCollider>(Vec3(kGroundSize, kGroundThickness, kGroundSize));
    collider.setCenter({0, -kGroundThickness / 2, 0});
    collider.setFriction(renderer.sharedMaterial()->friction);
    ground.addComponent<SolSound>();  // the play scene's sound on touching the ground
    return ground;
}

// Lower land all around the arena, out under the camera: what the player drops from far away (a bomb
// appears just in front of the camera) lands there instead of falling out of play. Four slabs, so that
// nothing of it lies under the arena, which shakes and tilts on its own.
// It reaches to the far end of the view, so that it meets the sky at the horizon.
void buildSurroundingLand(Engine& engine) {
    constexpr float kReach = 700, kTop = -1, kThickness = 1, half = kGroundSize / 2;
    auto m = std::make_shared<Material>("Land", kLandColor);
    m->enableKeyword(Material::kNormalMap);
    struct Slab {
        Vec3 centre, size;
    } slabs[] = {
        {{0, 0, (half + kReach) / 2}, {2 * kReach, kThickness, kReach - half}},
        {{0, 0, -(half + kReach) / 2}, {2 * kReach, kThickness, kReach - half}},
        {{(half + kReach) / 2, 0, 0}, {kReach - half, kThickness, 2 * half}},
        {{-(half + kReach) / 2, 0, 0}, {kReach - half, kThickness, 2 * half}},
    };
    GameObject& land = engine.createObject("Land");
    for (const Slab& s : slabs) {
        GameObject& slab = engine.createObject("LandSlab", &land);
        slab.transform().setPosition({s.centre.x, kTop - kThickness / 2, s.centre.z});
        auto& renderer = slab.addComponent<MeshRenderer>(MeshKind::Box, m);
        renderer.localScale = s.size;
        renderer.castShadows = false;  // flat and underfoot: it shades nothing
        slab.addComponent<BoxCollider>(s.size).setFriction(0.8f);
    }
}

// The pit the arena sits in, drawn only: walls of earth under the land's inner edges and a floor, so that
// where the pivot tilts the arena below the land, the gap shows earth rather than the clear colour.
void buildArenaPit(Engine& engine) {
    constexpr float kTop = -1.02f, kFloor = -16, kWall = 0.5f, half = kGroundSize / 2;
    constexpr float depth = kTop - kFloor, middle = (kTop + kFloor) / 2;
    auto earth = std::make_shared<Material>("PitEarth", Color(0.3f, 0.23f, 0.16f, 1));
    earth->enableKeyword(Material::kNormalMap);
    struct Block {
        Vec3 centre, size;
    } blocks[] = {
        {{0, middle, half + kWall / 2}, {kGroundSize + 2 * kWall, depth, kWall}},
        {{0, middle, -half - kWall / 2}, {kGroundSize + 2 * kWall, depth, kWall}},
        {{half + kWall / 2, middle, 0}, {kWall, depth, kGroundSize}},
        {{-half - kWall / 2, middle, 0}, {kWall, depth, kGroundSize}},
        {{0, kFloor - kWall / 2, 0}, {kGroundSize + 2 * kWall, kWall, kGroundSize + 2 * kWall}},
    };
    GameObject& pit = engine.createObject("ArenaPit");
    for (const Block& b : blocks) {
        GameObject& block = engine.createObject("PitWall", &pit);
        block.transform().setPosition(b.centre);
        auto& renderer = block.addComponent<MeshRenderer>(MeshKind::Box, earth);
        renderer.localScale = b.size;
        renderer.castShadows = false;
    }
}

}  // namespace

void buildPlayWorld(Engine& engine, PlaySceneObjects& objects) {
    objects.ground = buildGround(engine);
    buildSurroundingLand(engine);
    buildArenaPit(engine);

    const SkySunAndCamera view = buildSkySunAndCamera(
        engine,
        {kLevelMiddle, CameraPlacement::Pose{kCameraPosition, lookRotation(kCameraPosition, kLevelMiddle)}});
    objects.light = view.light;
    objects.cameraTarget = view.cameraTarget;
    objects.mainCamera = view.camera;

    RenderSettings& look = RenderSettings::of(engine);
    // A light haze: the land's far edge fades into the horizon colour of whichever sky is shown, which is
    // also what shows of the sky below the horizon past that edge, so that land and sky meet; the level
    // (within about 100 units) stays all but clear.
    look.fogIntoHorizon = true;
    look.fogDensity = 0.0022f;

    GameObject& spawner = engine.createObject("LevelSpawner");
    spawner.addComponent<LoadLevelFromTXT>();
    spawner.addComponent<LevelLoader>();
    objects.levelSpawner = spawner;

    // Whatever falls off the arena ends on this volume; the cleaner's behaviour takes it out of play.
    GameObject& cleaner = engine.createObject("Cleaner");
    cleaner.transform().setPosition(kCleanerCentre);
    cleaner.addComponent<BoxCollider>(kCleanerSize);
    objects.cleaner = cleaner;
}

}  // namespace rubble
