#pragma once
// What the browser test reads from the running game, through exported functions: the state dump (scene,
// objects, log) as JSON from rubble_state(), where an object is on the page from rubble_screen_rect(), and
// the frames run so far from rubble_frame_count(), and where the main thread's time went in the last frames
// from rubble_frame_parts().
namespace rubble {

class Engine;

class BrowserProbe {
  public:
    // The engine whose state rubble_state() reports.
    static void attach(Engine& engine);
    // One frame's main-thread seconds: the engine's frame (physics and game), the drawing (the scene's and
    // the interface's GL calls) and what followed until the frame was handed back to the browser; and how
    // many fixed steps (physics steps) the engine's frame ran.
    static void recordFrameParts(double game, double draw, double present, int fixedSteps);
};

}  // namespace rubble
