#pragma once
// An on/off switch: a click flips it.
#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace rubble {

class Toggle : public Selectable {
    RUBBLE_COMPONENT(Toggle)
  public:
    UiEvent<bool> onValueChanged;  // raised only when the state changes

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // Flips it as a finger would: only when shown and interactable. Returns whether it flipped.
    bool click();

    void pointerUp(Vec2, bool overSelf) override;
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  private:
    bool isOn_ = true;
};

}  // namespace rubble
