#pragma once
// The developer overlay behind F3: frame time, frame rate and what the renderer drew.
#include "app/render/SceneRenderer.h"

namespace rubble {

class DevOverlay {
  public:
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // `frameSeconds` is the real time of the last frame, `workSeconds` the part spent working.
    void record(float frameSeconds, float workSeconds);
    void draw(const RenderStats& stats, float scale) const;

  private:
    bool visible_ = false;
    float smoothFrame_ = 0;
    float smoothWork_ = 0;
};

}  // namespace rubble
