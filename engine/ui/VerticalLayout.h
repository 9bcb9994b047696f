#pragma once
// Stacks the active children of its object from the top down, each across the full width and at its own
// height (its portrait placement's height while the screen is portrait, when it has one), and makes the
// object as tall as the stack: the content of a scrolling list whose rows come and go.
#include "engine/core/Component.h"

namespace rubble {

class VerticalLayout : public Component {
    RUBBLE_COMPONENT(VerticalLayout)
  public:
    float padding = 0;  // reference pixels above the first child and below the last
    float spacing = 0;  // reference pixels between two children

    // Places the children now; also done every frame, so added and removed children settle by themselves.
    void arrange();

  protected:
    void Start() override { arrange(); }
    void Update() override { arrange(); }
};

}  // namespace rubble
