#pragma once
// What the browser test reads from the running game, through exported functions: the state dump (scene,
// objects, log) as JSON from rubble_state(), and where an object is on the page from rubble_screen_rect().
namespace rubble {

class Engine;

class BrowserProbe {
  public:
    // The engine whose state rubble_state() reports.
    static void attach(Engine& engine);
};

}  // namespace rubble
