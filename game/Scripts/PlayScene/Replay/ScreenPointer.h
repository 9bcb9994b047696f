#pragma once
// The first finger on the screen, or the mouse when no finger is down, read the same way: pressed this
// frame, held, let go this frame, where it is and how far it moved.
#include "engine/input/Input.h"

namespace rubble {

struct ScreenPointer {
    bool down = false;
    bool held = false;
    bool up = false;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};

    static ScreenPointer of(const Input& input) {
        ScreenPointer p;
        if (input.touchCount() > 0) {
            const Touch& t = input.touch(0);
            p.down = t.phase == TouchPhase::Began;
            p.up = t.phase == TouchPhase::Ended;
            p.held = !p.up;
            p.position = t.position;
            p.delta = t.deltaPosition;
            return p;
        }
        p.down = input.mouseButtonDown();
        p.up = input.mouseButtonUp();
        p.held = input.mouseButtonHeld();
        p.position = Vec2(input.mousePosition());
        p.delta = input.mouseDelta();
        return p;
    }
};

}  // namespace rubble
