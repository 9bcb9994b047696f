#pragma once
// The first finger, or else the mouse, as one pointer on the editor's scene: what it did this frame and
// where. Presses that begin over a control belong to the control and are not reported.
#include "engine/math/Math.h"

namespace rubble {

class Engine;

struct ScenePointer {
    enum class Phase { None, Down, Held, Up };
    Phase phase = Phase::None;
    Vec2 position{0, 0};  // screen pixels, origin at the bottom left
};

class ScenePointerTracker {
  public:
    // This frame's pointer; Held and Up only for a press that began on the scene.
    ScenePointer read(Engine& engine);
    Vec2 downAt() const { return downAt_; }
    // Whether the press has gone further than a tap may (a drag).
    bool dragged() const { return dragged_; }

  private:
    bool pressed_ = false;
    bool dragged_ = false;
    Vec2 downAt_{0, 0};
};

}  // namespace rubble
