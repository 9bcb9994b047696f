#pragma once
// A push button: a press that begins and ends on it clicks it.
#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace rubble {

class Button : public Selectable {
    RUBBLE_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    // Presses the button as a finger would: clicks only when it is shown and interactable. Returns
    // whether it clicked.
    bool click();
    // How many times it clicked: lets a recorder of the player's actions notice a press.
    uint64_t clickCount() const { return clicks_; }

    void pointerUp(Vec2, bool overSelf) override;
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  private:
    uint64_t clicks_ = 0;
};

}  // namespace rubble
