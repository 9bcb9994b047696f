/*
 * Gathers the level buttons of both kinds at start; each click then flips one flag and, with it,
 * the picture and the list that is active.
 */
#include "game/Scripts/LevelMenu/ButtonFilter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

namespace {

void showAll(const std::vector<ObjectRef>& buttons, bool shown) {
    for (const ObjectRef& b : buttons)
        if (b) b->setActive(shown);
}

}  // namespace

// The lists are kept because the search finds active objects only: buttons hidden by the filter
// would be missing from a later one.
void ButtonFilter::Start() {
    premiumLevels.clear();
    normalLevels.clear();
    for (GameObject* o : engine().findGameObjectsWithTag("AdLevel")) premiumLevels.emplace_back(o);
    for (GameObject* o : engine().findGameObjectsWithTag("FreeLevel")) normalLevels.emplace_back(o);
}

void ButtonFilter::changeFilter() {
    // Start hides nothing, so both kinds can show until the first click.
    if (premium) {
        if (me) me->sprite = filter2;
        premium = false;
        showAll(premiumLevels, false);
        showAll(normalLevels, true);
    } else {
        premium = true;
        if (me) me->sprite = filter1;
        showAll(premiumLevels, true);
        showAll(normalLevels, false);
    }
}

void ButtonFilter::dumpFields(nlohmann::json& out) const {
    out["premium"] = premium;
}

}  // namespace rubble
