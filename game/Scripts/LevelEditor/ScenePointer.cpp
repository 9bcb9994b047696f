/*
 * Reduces touch or mouse input to one pointer state per call, remembering between calls whether
 * the press began on the scene, where it began and whether it has strayed.
 */
#include "game/Scripts/LevelEditor/ScenePointer.h"

#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {

constexpr float kTapSlop = 12;  // pixels a finger may wander in a tap

}  // namespace

ScenePointer ScenePointerTracker::read(Engine& engine) {
    const Input& input = Input::of(engine);
    ScenePointer p;
    bool down = false, held = false, up = false;
    if (input.touchCount() > 0) {
        const Touch& first = input.touch(0);
        p.position = first.position;
        down = first.phase == TouchPhase::Began;
        up = first.phase == TouchPhase::Ended;
        held = !down && !up;
    } else {
        p.position = Vec2(input.mousePosition());
        down = input.mouseButtonDown();
        up = input.mouseButtonUp();
        held = input.mouseButtonHeld() && !down;
    }
    if (down) {
        pressed_ = !UiSystem::of(engine).isPointerOverUi(p.position);
        dragged_ = false;
        downAt_ = p.position;
        if (pressed_) p.phase = ScenePointer::Phase::Down;
        // A mouse press and release in the same frame goes on below and is reported as Up, without
        // a Down.
        if (!up) return p;
    }
    if (!pressed_) return p;
    // Stays set until the next press: a finger that returns to its starting point still counts as
    // dragging.
    if (glm::length(p.position - downAt_) > kTapSlop) dragged_ = true;
    if (up) {
        pressed_ = false;
        p.phase = ScenePointer::Phase::Up;
    } else if (held) {
        p.phase = ScenePointer::Phase::Held;
    }
    return p;
}

}  // namespace rubble
