/*
 * Lists the tagged pieces afresh on each click, so that pieces placed or deleted since the last
 * one count, and destroys the final entry.
 */
#include "game/Scripts/LevelEditor/UndoButton.h"

#include "engine/core/Engine.h"

namespace rubble {

void UndoButton::Undo() {
    elementObjects.clear();
    for (GameObject* piece : engine().findGameObjectsWithTag("element")) elementObjects.emplace_back(piece);
    if (elementObjects.empty()) return;
    if (GameObject* last = elementObjects.back().get()) engine().destroy(*last);
}

}  // namespace rubble
