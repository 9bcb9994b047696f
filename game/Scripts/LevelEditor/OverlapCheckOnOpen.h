#pragma once
// Asks the remove-overlaps button once, as the editor opens (after the level spawner has loaded the file),
// whether pieces overlap. The button starts hidden, so its own start check would never run.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class RemoveOverlappingPieces;

class OverlapCheckOnOpen : public Component {
    RUBBLE_COMPONENT(OverlapCheckOnOpen)
  public:
    Ref<RemoveOverlappingPieces> remover;

  protected:
    void Start() override;
};

}  // namespace rubble
