#include "game/scenes/menus/MenuBackdrop.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/presentation/SkySunAndCamera.h"

namespace rubble {

MenuBackdrop buildMenuBackdrop(Engine& engine) {
    MenuBackdrop out;
    GameObject& ground = engine.createObject("Ground");
    auto& renderer = ground.addComponent<MeshRenderer>(
        MeshKind::Box, std::make_shared<Material>("Ground", Color(0.36f, 0.52f, 0.28f, 1)));
    renderer.localScale = {400, 1, 400};
    renderer.localOffset = {0, -0.5f, 0};
    renderer.castShadows = false;
    out.ground = ground;

    // Low over the ground, looking a little down: the ground fills the lower part of the screen, the sky
    // the upper part.
    const SkySunAndCamera view =
        buildSkySunAndCamera(engine, {std::nullopt, CameraPlacement::Pose{{0, 6, -40}, fromEuler(8, 0, 0)}});
    out.light = view.light;
    out.camera = view.camera;
    return out;
}

}  // namespace rubble
