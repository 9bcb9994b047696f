#include "game/Scripts/Online/OnlineMainMenu/LoadingText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

void LoadingText::Start() {
    if (loadingText) loadingText->text = loadingString;
}

void LoadingText::Update() {
    timer += engine().time().deltaTime;
    if (timer < animationSpeed) return;
    loadingString += ".";
    // "Loading...." would be the 11th character: the caption starts over instead.
    if (loadingString.size() >= 11) loadingString = "Loading";
    if (loadingText) loadingText->text = loadingString;
    timer = 0;  // a long frame advances one step only
}

void LoadingText::dumpFields(nlohmann::json& out) const {
    out["animationSpeed"] = animationSpeed;
    out["loadingString"] = loadingString;
    out["timer"] = timer;
}

}  // namespace rubble
