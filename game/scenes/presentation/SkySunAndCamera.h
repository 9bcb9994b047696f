#pragma once
// The sky, the sun and the main camera that every scene showing the world starts from (the play scene, the
// editor, the menus with a backdrop), made in one place so that they light and frame it alike.
#include <optional>

#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Engine;

// Where the main camera starts, and the point it turns about.
struct CameraPlacement {
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::optional<Vec3> target;  // a "CameraTarget" object there, for the camera controls
    std::optional<Pose> pose;    // none: the camera controls place the camera
};

struct SkySunAndCamera {
    ObjectRef light;         // "Directional Light"
    ObjectRef cameraTarget;  // "CameraTarget", null when the placement has no target
    ObjectRef camera;        // "Main Camera", tagged "MainCamera"
};

// Puts up the clear-day sky (the player's sky replaces it through addScenePresentation), then makes the
// sun, high and from the front left, with soft shadows, the camera target and the camera.
SkySunAndCamera buildSkySunAndCamera(Engine& engine, const CameraPlacement& placement);

}  // namespace rubble
