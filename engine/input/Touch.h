#pragma once
// One finger on the screen as the input reports it for a frame.
#include "engine/math/Math.h"

namespace rubble {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it went up this frame; the touch is dropped from the list next frame
};

inline const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
    }
    return "?";
}

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin at the bottom left
    Vec2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace rubble
