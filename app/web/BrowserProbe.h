#pragma once
// What the browser test reads from the running game, through exported functions: the state dump (scene,
// objects, log) as JSON from rubble_state(), where an object is on the page from rubble_screen_rect(), and
// the frames run so far from rubble_frame_count().
namespace rubble {

class Engine;

class BrowserProbe {
  public:
    // The engine whose state rubble_state() reports.
    static void attach(Engine& engine);
};

}  // namespace rubble
