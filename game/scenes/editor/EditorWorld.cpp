#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/presentation/SkySunAndCamera.h"

namespace rubble {

namespace {

constexpr float kGroundSize = 80;      // the build area ([-35, 35] in x and z) and a margin around it
constexpr float kGroundThickness = 1;  // its top is at y = 0
constexpr int kGridReach = 35;         // lines at every whole unit across the build area
constexpr Vec3 kLevelMiddle{0, 2, 0};  // what the camera looks at: the middle of the floor

std::shared_ptr<Material> flatMaterial(const char* name, Color color) {
    auto m = std::make_shared<Material>(name, color);
    m->smoothness = 0.1f;
    m->friction = 0.8f;
    return m;
}

GameObject& buildGround(Engine& engine) {
    GameObject& ground = engine.createObject("Ground");
    auto m = flatMaterial("EditorGround", Color(0.34f, 0.48f, 0.3f, 1));
    m->enableKeyword(Material::kNormalMap);
    m->detail = 0.2f;
    auto& renderer = ground.addComponent<MeshRenderer>(MeshKind::Box, m);
    renderer.localScale = {kGroundSize, kGroundThickness, kGroundSize};
    renderer.localOffset = {0, -kGroundThickness / 2, 0};
    renderer.castShadows = false;
    ground.addComponent<BoxCollider>(Vec3(kGroundSize, kGroundThickness, kGroundSize))
        .setCenter({0, -kGroundThickness / 2, 0});
    return ground;
}

// Thin strips just above the floor at every whole unit, every fifth one wider and lighter, so that a
// piece's snapped position can be read off the floor. No colliders: the grid is only drawn.
GameObject& buildGroundGrid(Engine& engine) {
    GameObject& grid = engine.createObject("GroundGrid");
    GameObject& lines = engine.createObject("GridLines", &grid);
    auto minor = flatMaterial("GridLine", Color(0.55f, 0.68f, 0.5f, 1));
    auto major = flatMaterial("GridLineMajor", Color(0.95f, 0.97f, 0.92f, 1));
    constexpr float kLength = 2.0f * kGridReach;
    constexpr float kLift = 0.01f;  // above the floor, so that the strips never flicker into it
    for (int i = -kGridReach; i <= kGridReach; ++i) {
        const bool isMajor = i % 5 == 0;
        const float width = isMajor ? 0.14f : 0.07f;
        const auto& material = isMajor ? major : minor;
        for (bool alongX : {true, false}) {
            GameObject& line = engine.createObject(alongX ? "LineX" : "LineZ", &lines);
            line.transform().setPosition(alongX ? Vec3(0, kLift, float(i)) : Vec3(float(i), kLift, 0));
            auto& r = line.addComponent<MeshRenderer>(MeshKind::Box, material);
            r.localScale = alongX ? Vec3(kLength, 0.01f, width) : Vec3(width, 0.01f, kLength);
            r.castShadows = false;
        }
    }
    return grid;
}

}  // namespace

void buildEditorWorld(Engine& engine, EditorSceneObjects& objects) {
    objects.ground = buildGround(engine);
    objects.groundGrid = buildGroundGrid(engine);

    // The editor's camera part places the camera about the target.
    const SkySunAndCamera view = buildSkySunAndCamera(engine, {kLevelMiddle, std::nullopt});
    objects.light = view.light;
    objects.cameraTarget = view.cameraTarget;
    objects.mainCamera = view.camera;

    GameObject& spawner = engine.createObject("LevelSpawner");
    spawner.addComponent<LoadLevelFromTXT>();
    spawner.addComponent<LevelLoader>();
    objects.levelSpawner = spawner;

    GameObject& anchor = engine.createObject("piecePreview");
    objects.piecePreview = anchor;
}

}  // namespace rubble
