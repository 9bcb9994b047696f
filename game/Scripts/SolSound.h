#pragma once
// Raises the "Menu" sound event whenever its body touches another body.
#include "engine/core/Component.h"

namespace rubble {

class SolSound : public Component {
    RUBBLE_COMPONENT(SolSound)
  protected:
    void OnCollisionEnter(const Collision&) override;
};

}  // namespace rubble
