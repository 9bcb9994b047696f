/*
 * Lets the edit history undo first; when it has nothing to undo, removes the last listed piece,
 * through the history if there is one so that the removal is recorded.
 */
#include "game/Scripts/LevelEditor/UndoButton.h"

#include "engine/core/Engine.h"
#include "game/Scripts/LevelEditor/EditHistory.h"

namespace rubble {

void UndoButton::Undo() {
    EditHistory* edits = history.get();
    if (edits && edits->undo()) return;
    elementObjects.clear();
    for (GameObject* piece : engine().findGameObjectsWithTag("element")) elementObjects.emplace_back(piece);
    if (elementObjects.empty()) return;
    GameObject* last = elementObjects.back().get();
    if (!last) return;
    if (edits)
        edits->takeBack(*last);
    else
        engine().destroy(*last);
}

}  // namespace rubble
