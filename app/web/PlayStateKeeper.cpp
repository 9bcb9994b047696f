#include "app/web/PlayStateKeeper.h"

#include <emscripten.h>

#include "game/state/PlayState.h"

namespace rubble {

namespace {
Engine* gEngine = nullptr;
}  // namespace

void PlayStateKeeper::attach(Engine& engine) {
    gEngine = &engine;
}

}  // namespace rubble

// Saves the play scene's state (or, outside it, forgets the saved one); 1 when that worked.
extern "C" EMSCRIPTEN_KEEPALIVE int rubble_save_play_state() {
    return rubble::gEngine && rubble::savePlayState(*rubble::gEngine) ? 1 : 0;
}
