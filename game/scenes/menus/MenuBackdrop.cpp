#include "scenes/menus/MenuBackdrop.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyPresets.h"

namespace rubble {

MenuBackdrop buildMenuBackdrop(Engine& engine) {
    MenuBackdrop out;
    RenderSettings::of(engine).skybox = makeSkyMaterial(SkyPreset::ClearDay);

    GameObject& ground = engine.createObject("Ground");
    auto& renderer = ground.addComponent<MeshRenderer>(
        MeshKind::Box, std::make_shared<Material>("Ground", Color(0.36f, 0.52f, 0.28f, 1)));
    renderer.localScale = {400, 1, 400};
    renderer.localOffset = {0, -0.5f, 0};
    renderer.castShadows = false;
    out.ground = ground;

    GameObject& light = engine.createObject("Directional Light");
    light.transform().setRotation(fromEuler(50, -30, 0));
    light.addComponent<Light>().shadows = LightShadows::Soft;
    out.light = light;

    // Low over the ground, looking a little down: the ground fills the lower part of the screen, the sky
    // the upper part.
    GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPositionAndRotation({0, 6, -40}, fromEuler(8, 0, 0));
    camera.addComponent<Camera>();
    out.camera = camera;
    return out;
}

}  // namespace rubble
