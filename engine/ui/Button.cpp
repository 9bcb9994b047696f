/*
 * Turns a pointer release over the button, or a direct call, into one click.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace rubble {

bool Button::click() {
    if (!operable()) return false;
    // Counted before the listeners run, so clickCount() already includes this click for them.
    ++clicks_;
    onClick.invoke();
    return true;
}

void Button::pointerUp(Vec2, bool overSelf) {
    if (overSelf) click();
}

void Button::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Button"}, {"interactable", interactable()}};
}

}  // namespace rubble
