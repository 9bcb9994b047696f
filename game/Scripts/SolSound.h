#pragma once
// Raises the "Menu" sound event whenever its body touches another body, its click as loud as the touching
// body's speed.
#include "engine/core/Component.h"

namespace rubble {

class SolSound : public Component {
    RUBBLE_COMPONENT(SolSound)
  protected:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
