#include "game/Scripts/PlayScene/Camera/LevelFraming.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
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

// The rectangles of the controls shown on the screen. A backdrop as big as a quarter of the screen or more
// (a canvas's own panel, a notice) is no control to keep clear of.
std::vector<Rect> controlRects(Engine& engine) {
    std::vector<Rect> out;
    const UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return out;
    const float screenArea = float(engine.screenWidth()) * float(engine.screenHeight());
    ui->forEachVisible([&](Widget&, const Rect& r) {
        if (r.width() * r.height() < screenArea / 4) out.push_back(r);
    });
    return out;
}

// How far the pieces' corners lie off the view's axis, as tangents of the angle, seen from a camera at
// `eye` turned by `turn` (piece by piece: the corners of one box around a round level would stand out far
// beyond it).
struct Spread {
    float left = 0, right = 0, down = 0, up = 0;  // left and down are negative
    bool any = false;
};
Spread spreadOf(const std::vector<Aabb>& pieces, Vec3 eye, Quat turn, float nearClip) {
    const Quat toCamera = glm::inverse(turn);
    Spread s;
    for (const Aabb& b : pieces)
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                              i & 4 ? b.max.z : b.min.z};
            const Vec3 local = toCamera * (corner - eye);
            if (local.z <= nearClip) continue;  // behind the camera: the widest view will do
            const float x = local.x / local.z, y = local.y / local.z;
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
            s.down = std::min(s.down, y);
            s.up = std::max(s.up, y);
            s.any = true;
        }
    return s;
}

// The rows of the screen free of controls over the columns [left, right] (pixels, origin bottom left),
// as heights from -1 (bottom) to 1 (top): up to the lowest control above the middle, down to the highest
// one below it. A control over the middle itself cannot be kept clear of and is passed over.
struct Band {
    float bottom = -1, top = 1;
};
Band freeBand(const std::vector<Rect>& controls, float left, float right, float width, float height,
              float margin) {
    Band band;
    const Vec2 middle(width / 2, height / 2);
    for (const Rect& r : controls) {
        if (r.max.x <= left || r.min.x >= right || r.contains(middle)) continue;
        if (r.center().y > middle.y)
            band.top = std::min(band.top, 2 * r.min.y / height - 1);
        else
            band.bottom = std::max(band.bottom, 2 * r.max.y / height - 1);
    }
    band.top -= 2 * margin;
    band.bottom += 2 * margin;
    if (band.top <= 0.1f) band.top = 0.1f;  // controls crowding the middle: fit as well as may be
    if (band.bottom >= -0.1f) band.bottom = -0.1f;
    return band;
}

}  // namespace

void LevelFraming::Start() {
    frame();
}

void LevelFraming::Update() {
    if (chosenView_ == 0) return;
    if (engine().screenWidth() == framedWidth_ && engine().screenHeight() == framedHeight_) return;
    if (glm::length(transform().position() - framedCamera_) > 1e-3f) return;  // the player has moved it
    frame();
}

void LevelFraming::frame() {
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

    // The opening pose, as the orbit will set it from its angles at the starting distance.
    Transform& t = transform();
    if (const CameraMove* orbit = gameObject().getComponent<CameraMove>())
        t.setLocalEulerAngles(orbit->_currentRotation);
    const Quat turn = t.rotation();
    const Vec3 back = turn * axis::forward * startDistance;

    const float width = float(engine().screenWidth()), height = float(engine().screenHeight());
    const float aspect = camera->aspect();
    const std::vector<Rect> controls = controlRects(engine());
    const float narrowest = std::tan(narrowestView * 0.5f * kDegToRad);
    const float widest = std::tan(widestView * 0.5f * kDegToRad);

    // The tangent of half the vertical view that shows the spread within the band over the columns it
    // takes at that view, and no wider across than `widthShare`.
    auto bandAt = [&](const Spread& s, float halfView) {
        const float left = (1 + s.left / (halfView * aspect)) * width / 2;
        const float right = (1 + s.right / (halfView * aspect)) * width / 2;
        return freeBand(controls, left, right, width, height, bandMargin);
    };
    auto acrossView = [&](const Spread& s) { return std::max(-s.left, s.right) / (aspect * widthShare); };

    Spread spread = spreadOf(pieces, middle - back, turn, camera->nearClip);
    if (!spread.any) {
        camera->fieldOfView = widestView;
        return;
    }
    // With the level raised or lowered at will, it needs a view of its height over the band's; a few
    // rounds settle which controls lie over its columns.
    float halfView = std::clamp(acrossView(spread), narrowest, widest);
    float shift = 0;  // tangent by which the level moves down the screen
    for (int round = 0; round < 3; ++round) {
        const Band band = bandAt(spread, halfView);
        const float needed = (spread.up - spread.down) / (band.top - band.bottom);
        halfView = std::clamp(std::max(acrossView(spread), needed), narrowest, widest);
        shift = (spread.up + spread.down) / 2 - halfView * (band.top + band.bottom) / 2;
    }
    // Raising the camera and its reference by y moves a point at the reference's depth down the view by
    // about y × cos(pitch) / distance.
    const float upright = std::max((turn * axis::up).y, 0.2f);
    Vec3 aim = middle;
    aim.y = std::clamp(middle.y + shift * startDistance / upright, kLowestReference, kHighestReference);
    reference->transform().setPosition(aim);
    t.setPosition(aim - back);

    // The exact view for the pose taken: the whole spread within the band.
    spread = spreadOf(pieces, t.position(), turn, camera->nearClip);
    const Band band = bandAt(spread, halfView);
    float view = acrossView(spread);
    if (spread.up > 0) view = std::max(view, spread.up / band.top);
    if (spread.down < 0) view = std::max(view, spread.down / band.bottom);
    const float degrees = 2 * std::atan(view) * kRadToDeg;
    camera->fieldOfView = std::clamp(degrees, narrowestView, widestView);
    chosenView_ = camera->fieldOfView;
    framedWidth_ = engine().screenWidth();
    framedHeight_ = engine().screenHeight();
    framedCamera_ = t.position();
}

void LevelFraming::dumpFields(nlohmann::json& out) const {
    out["fieldOfView"] = chosenView_;
}

}  // namespace rubble
