#include "game/Scripts/PlayScene/Camera/LevelFraming.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"

namespace rubble {

namespace {

constexpr float kLowestReference = 0, kHighestReference = 75;  // the height joystick's range

// The boxes around the active pieces' renderers.
std::vector<Aabb> pieceBounds(Engine& engine) {
    std::vector<Aabb> out;
    for (GameObject* piece : engine.findGameObjectsWithTag("element"))
        if (const MeshRenderer* r = piece->getComponent<MeshRenderer>()) out.push_back(r->bounds());
    return out;
}

}  // namespace

void LevelFraming::Start() {
    Camera* camera = gameObject().getComponent<Camera>();
    const std::vector<Aabb> pieces = pieceBounds(engine());
    if (!camera || !reference || pieces.empty()) return;
    Aabb box = pieces.front();
    for (const Aabb& b : pieces) {
        box.min = glm::min(box.min, b.min);
        box.max = glm::max(box.max, b.max);
    }
    Vec3 middle = box.center();
    middle.y = std::clamp(middle.y, kLowestReference, kHighestReference);
    reference->transform().setPosition(middle);

    // The opening pose, as the orbit will set it from its angles at the starting distance.
    Transform& t = transform();
    if (const CameraMove* orbit = gameObject().getComponent<CameraMove>())
        t.setLocalEulerAngles(orbit->_currentRotation);
    t.setPosition(middle - t.forward() * startDistance);

    // How far the pieces' corners lie off the view's axis, as tangents of the angle (piece by piece: the
    // corners of one box around a round level would stand out far beyond it).
    const Quat toCamera = glm::inverse(t.rotation());
    float across = 0, up = 0;
    for (const Aabb& b : pieces)
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                              i & 4 ? b.max.z : b.min.z};
            const Vec3 local = toCamera * (corner - t.position());
            if (local.z <= camera->nearClip) continue;  // behind the camera: the widest view will do
            across = std::max(across, std::abs(local.x / local.z));
            up = std::max(up, std::abs(local.y / local.z));
        }
    const float halfWidth = across / widthShare;  // tangent of half the horizontal view
    const float halfHeight = std::max(halfWidth / camera->aspect(), up / heightShare);
    const float degrees = 2 * std::atan(halfHeight) * kRadToDeg;
    camera->fieldOfView = across > 0 ? std::clamp(degrees, narrowestView, widestView) : widestView;
    chosenView_ = camera->fieldOfView;
}

void LevelFraming::dumpFields(nlohmann::json& out) const {
    out["fieldOfView"] = chosenView_;
}

}  // namespace rubble
