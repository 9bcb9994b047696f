/*
 * Polls the piece editor's mode at start and on each update, and switches the lines only when they
 * differ from it.
 */
#include "game/Scripts/LevelEditor/GroundGrid.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"

namespace rubble {

void GroundGrid::follow() {
    GameObject* grid = lines.get();
    const PieceEditor* editor = pieceEditor.get();
    if (!grid || !editor) return;
    if (grid->activeSelf() != editor->gridModeEnabled) grid->setActive(editor->gridModeEnabled);
}

}  // namespace rubble
