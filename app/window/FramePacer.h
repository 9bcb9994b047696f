#pragma once
// Spaces frames evenly at the game's target frame rate, without bursts to catch up after a slow frame.
namespace rubble {

class FramePacer {
  public:
    // Seconds to wait before the next frame may start, when a frame ended at `now` (seconds on a
    // steady clock). A target of zero or less means no waiting (the display's vsync paces frames).
    double delayAfterFrame(double now, int targetFrameRate);

  private:
    double deadline_ = -1;
};

}  // namespace rubble
