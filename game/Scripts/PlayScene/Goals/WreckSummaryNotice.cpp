/*
 * Moves the static quit summary into the text when the menu starts, then counts real time until
 * the object hides itself; with no summary or no text it hides at once.
 */
#include "game/Scripts/PlayScene/Goals/WreckSummaryNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/Goals/WreckWatcher.h"

namespace rubble {

void WreckSummaryNotice::Start() {
    const bool shown = WreckWatcher::lastQuitSummary.has_value() && text;
    if (shown) text->text = *WreckWatcher::lastQuitSummary;
    WreckWatcher::lastQuitSummary.reset();  // said once
    gameObject().setActive(shown);
}

void WreckSummaryNotice::Update() {
    // Unscaled time, so a stopped game clock cannot hold the notice up.
    shownFor_ += engine().time().unscaledDeltaTime;
    if (shownFor_ >= kShownSeconds) gameObject().setActive(false);
}

void WreckSummaryNotice::dumpFields(nlohmann::json& out) const {
    out["shownFor"] = shownFor_;
}

}  // namespace rubble
