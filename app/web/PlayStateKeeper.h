#pragma once
// The browser build's keeper of the level being played (game/state/PlayState): the page (playstate.js) calls
// rubble_save_play_state() when it is hidden, which saves it into the player's storage, and the next start
// opens it again.
namespace rubble {

class Engine;

class PlayStateKeeper {
  public:
    // The engine whose play scene is saved.
    static void attach(Engine& engine);
};

}  // namespace rubble
