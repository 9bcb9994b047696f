#pragma once
// What the browser test reads from the running game: the state dump (scene, objects, log) as JSON, through
// the exported function rubble_state().
namespace rubble {

class Engine;

class BrowserProbe {
  public:
    // The engine whose state rubble_state() reports.
    static void attach(Engine& engine);
};

}  // namespace rubble
