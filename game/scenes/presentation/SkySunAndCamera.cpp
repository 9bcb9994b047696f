/*
 * Sets the starting sky, then creates the sun, an optional camera target and the main camera, and
 * returns references to them. The caller's placement decides whether there is a target and whether
 * the camera gets a pose.
 */
#include "game/scenes/presentation/SkySunAndCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/templates/SkyPresets.h"

namespace rubble {

SkySunAndCamera buildSkySunAndCamera(Engine& engine, const CameraPlacement& placement) {
    SkySunAndCamera out;
    RenderSettings::of(engine).skybox = makeSkyMaterial(SkyPreset::ClearDay);

    GameObject& light = engine.createObject("Directional Light");
    light.transform().setRotation(fromEuler(50, -30, 0));
    light.addComponent<Light>().shadows = LightShadows::Soft;
    out.light = light;

    if (placement.target) {
        GameObject& target = engine.createObject("CameraTarget");
        target.transform().setPosition(*placement.target);
        out.cameraTarget = target;
    }

    GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    // Without a pose the camera keeps the transform it was created with until something else moves
    // it.
    if (placement.pose)
        camera.transform().setPositionAndRotation(placement.pose->position, placement.pose->rotation);
    camera.addComponent<Camera>();
    out.camera = camera;
    return out;
}

}  // namespace rubble
