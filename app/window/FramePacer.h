#pragma once
// Spaces frames evenly at the game's target frame rate, without bursts to catch up after a slow frame.
namespace rubble {

class FramePacer {
  public:
    // Seconds to wait before the next frame may start, for a frame that ran from `frameStart` to `now`
    // (seconds on a steady clock). A target of zero or less means no waiting (vsync paces frames).
    double delayAfterFrame(double frameStart, double now, int targetFrameRate);

  private:
    double deadline_ = -1;
};

}  // namespace rubble
