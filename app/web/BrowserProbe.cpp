#include "app/web/BrowserProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/scenario/LayoutAuditReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateDump.h"

namespace rubble {

namespace {

Engine* gEngine = nullptr;

// The last frames' parts in milliseconds, a ring.
constexpr std::size_t kKeptFrames = 600;
struct FrameParts {
    double game = 0, draw = 0, present = 0;
    int steps = 0;
};
std::array<FrameParts, kKeptFrames> gParts;
std::size_t gPartsRecorded = 0;

// The active object `name`, or, for "Parent/child/...", the first active object named Parent and the path
// below it: dialogs share their buttons' names ("DialogBoxAdd/Panel/yesButton").
const GameObject* findByPath(std::string_view name) {
    const auto slash = name.find('/');
    const GameObject* first = gEngine->find(name.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    const GameObject* found = first->findChild(name.substr(slash + 1));
    return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

void BrowserProbe::attach(Engine& engine) {
    gEngine = &engine;
}

void BrowserProbe::recordFrameParts(double game, double draw, double present, int fixedSteps) {
    gParts[gPartsRecorded++ % kKeptFrames] = {game * 1000, draw * 1000, present * 1000, fixedSteps};
}

}  // namespace rubble

// Frames the game has run: cheap enough to poll on every animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE double rubble_frame_count() {
    return rubble::gEngine ? double(rubble::gEngine->time().frameCount) : 0;
}

// The main thread's milliseconds in each of the last `frames` frames (at most 600), oldest first, and the
// fixed steps each ran, as JSON {"game": [...], "draw": [...], "present": [...], "steps": [...]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rubble_frame_parts(int frames) {
    static std::string text;
    const std::size_t n =
        std::min({std::size_t(std::max(frames, 0)), rubble::gPartsRecorded, rubble::kKeptFrames});
    nlohmann::json game = nlohmann::json::array(), draw = nlohmann::json::array(),
                   present = nlohmann::json::array(), steps = nlohmann::json::array();
    for (std::size_t i = rubble::gPartsRecorded - n; i < rubble::gPartsRecorded; ++i) {
        const auto& p = rubble::gParts[i % rubble::kKeptFrames];
        game.push_back(p.game);
        draw.push_back(p.draw);
        present.push_back(p.present);
        steps.push_back(p.steps);
    }
    text = nlohmann::json{{"game", game}, {"draw", draw}, {"present", present}, {"steps", steps}}.dump();
    return text.c_str();
}

// The state dump as JSON text, valid until the next call; empty before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rubble_state() {
    static rubble::StateDump dump;
    static std::string text;
    text.clear();
    if (rubble::gEngine)
        text = dump.take(*rubble::gEngine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Where the active object `name` (or "Parent/child" path) is on the page, in CSS pixels from the top left:
// JSON {"x","y","width", "height"} (`pixelRatio` is the page's device pixel ratio); empty when there is no
// such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rubble_screen_rect(const char* name, double pixelRatio) {
    static std::string text;
    text.clear();
    const rubble::GameObject* object = rubble::gEngine ? rubble::findByPath(name) : nullptr;
    if (!object || pixelRatio <= 0) return text.c_str();
    const rubble::Rect r = rubble::RectTransform::screenRectOf(*object);
    const double top = double(rubble::gEngine->screenHeight()) - double(r.max.y);
    text = nlohmann::json{{"x", r.min.x / pixelRatio},
                          {"y", top / pixelRatio},
                          {"width", r.width() / pixelRatio},
                          {"height", r.height() / pixelRatio}}
               .dump();
    return text.c_str();
}

// The layout audit of what is on screen now, as JSON (see layoutAuditJson); {"error": ...} when it cannot
// run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rubble_layout_audit() {
    static std::string text;
    text.clear();
    if (!rubble::gEngine) return text.c_str();
    rubble::LayoutAuditResult result;
    std::string error;
    if (!rubble::auditScreen(*rubble::gEngine, result, error))
        text = nlohmann::json{{"error", error}}.dump();
    else
        text = rubble::layoutAuditJson(*rubble::gEngine, result)
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
