#include "app/web/BrowserProbe.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Engine.h"
#include "state/StateDump.h"

namespace rubble {

namespace {

Engine* gEngine = nullptr;

}  // namespace

void BrowserProbe::attach(Engine& engine) {
    gEngine = &engine;
}

}  // namespace rubble

// The state dump as JSON text, valid until the next call; empty before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rubble_state() {
    static rubble::StateDump dump;
    static std::string text;
    text = rubble::gEngine ? dump.take(*rubble::gEngine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : std::string();
    return text.c_str();
}
