#pragma once
// A widget the player operates (button, slider, toggle, input field), which code can make non-interactable.
#include "engine/ui/Widget.h"

namespace rubble {

class Selectable : public Widget {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Shown and interactable: a finger could operate it now.
    bool operable() const { return interactable_ && shown(); }

    bool handlesPointer() const override { return true; }

  private:
    bool interactable_ = true;
};

}  // namespace rubble
