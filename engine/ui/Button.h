#pragma once
// A push button: a press that begins and ends on it clicks it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rubble {

class Button : public Selectable {
    RUBBLE_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    // Presses the button as a finger would: clicks only when it is shown and interactable. Returns
    // whether it clicked.
    bool click();

    void pointerUp(Vec2, bool overSelf) override;
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace rubble
