#include "game/Scripts/FPScounter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

std::string FPScounter::rateText(float smoothedTime) {
    // No frame has taken time yet (the scene opened paused): there is no rate to show.
    if (!(smoothedTime > 0)) return "0 FPS";
    const float rate = std::ceil(1.0f / smoothedTime);
    return std::isfinite(rate) ? formatNumber(rate) + " FPS" : "0 FPS";
}

void FPScounter::Start() {
    if (GameObject* panel = panelFPS.get()) panel->setActive(SettingsPreferences::fpsCounter == 1);
}

void FPScounter::Update() {
    // Game frame time: 0 while the game is paused. A paused frame leaves the smoothed time as it is, so the
    // counter holds its last rate instead of climbing towards an infinite one.
    const float frameTime = engine().time().deltaTime;
    if (frameTime > 0) deltaTime += (frameTime - deltaTime) * 0.1f;
    if (Text* t = fpsText.get()) t->text = rateText(deltaTime);
}

void FPScounter::dumpFields(nlohmann::json& out) const {
    out["deltaTime"] = deltaTime;
}

}  // namespace rubble
