#include "Scripts/LevelEditor/GroundGrid.h"

#include "Scripts/LevelEditor/PieceEditor.h"
#include "engine/core/GameObject.h"

namespace rubble {

void GroundGrid::follow() {
    GameObject* grid = lines.get();
    const PieceEditor* editor = pieceEditor.get();
    if (!grid || !editor) return;
    if (grid->activeSelf() != editor->gridModeEnabled) grid->setActive(editor->gridModeEnabled);
}

}  // namespace rubble
