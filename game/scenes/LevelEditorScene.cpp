#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/editor/EditorParts.h"

namespace rubble {

// The level editor: the level file being edited, hanging still on the build area, and the controls that
// compose, place and remove its pieces.
void buildLevelEditorScene(Engine& engine) {
    EditorSceneObjects objects;
    buildEditorWorld(engine, objects);
    buildPiecePanel(engine, objects);
    buildEditorTools(engine, objects);
    buildEditorCamera(engine, objects);

    wirePiecePanel(engine, objects);
    wireEditorTools(engine, objects);
    wireEditorCamera(engine, objects);
}

}  // namespace rubble
