#pragma once
// The remove-overlaps button: shows itself when two or more pieces stand at exactly the same position,
// and on a click keeps the first piece at each position and destroys the others.
#include "engine/core/Component.h"

namespace rubble {

class RemoveOverlappingPieces : public Component {
    RUBBLE_COMPONENT(RemoveOverlappingPieces)
  public:
    // Activates this object when some position holds two pieces or more; never hides it.
    void appearButton();
    // Hides this object, then destroys every piece whose position an earlier piece already holds.
    void removeDoublons();

  protected:
    void Start() override { appearButton(); }
};

}  // namespace rubble
