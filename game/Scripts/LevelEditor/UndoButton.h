#pragma once
// The level editor's undo: takes back the last edit of the edit history; with no edit to take back (a level
// just opened), it removes the last piece of the scene's list of pieces, which redo can bring back. With
// pieces listed in creation order that is the newest piece.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class EditHistory;

class UndoButton : public Component {
    RUBBLE_COMPONENT(UndoButton)
  public:
    std::vector<ObjectRef> elementObjects;  // the pieces the last undo found, in list order
    Ref<EditHistory> history;               // none: every undo removes the newest piece for good

    // Click handler of the undo button; does nothing in a level without pieces.
    void Undo();
};

}  // namespace rubble
