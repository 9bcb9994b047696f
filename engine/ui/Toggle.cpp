/*
 * Flips a stored state and raises the event on a real change; a release over the toggle goes
 * through click, which refuses unless the toggle is operable.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace rubble {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

bool Toggle::click() {
    if (!operable()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::pointerUp(Vec2, bool overSelf) {
    if (overSelf) click();
}

void Toggle::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Toggle"}, {"isOn", isOn_}};
}

}  // namespace rubble
