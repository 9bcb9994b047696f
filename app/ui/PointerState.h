#pragma once
// The pointer as the interface painters read it, apart from the window events it comes from.
#include "engine/math/Math.h"

namespace rubble {

// The pointer as Dear ImGui wants it: top-left origin, drawable pixels.
struct PointerState {
    Vec2 position{-1, -1};
    bool down = false;
};

}  // namespace rubble
