#pragma once
// A body of the play scene that takes out of play whatever reaches it: pieces through their fire
// state, anything else by switching it off.
#include "engine/core/Component.h"

namespace rubble {

class Cleaner : public Component {
    RUBBLE_COMPONENT(Cleaner)
  protected:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
