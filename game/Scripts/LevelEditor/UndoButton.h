#pragma once
// The level editor's undo: removes the last piece of the scene's list of pieces, for good. It keeps no
// history; with pieces listed in creation order that is the newest piece.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class UndoButton : public Component {
    RUBBLE_COMPONENT(UndoButton)
  public:
    std::vector<ObjectRef> elementObjects;  // the pieces the last undo found, in list order

    // Click handler of the undo button; does nothing in a level without pieces.
    void Undo();
};

}  // namespace rubble
