#include "engine/core/Engine.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/presentation/ScenePresentation.h"

namespace rubble {

// The level editor: the level file being edited, hanging still on the build area, and the controls that
// compose, place and remove its pieces.
void buildLevelEditorScene(Engine& engine) {
    EditorSceneObjects objects;
    buildEditorWorld(engine, objects);
    buildPiecePanel(engine, objects);
    buildEditorTools(engine, objects);
    buildSelectionTools(engine, objects);
    buildEditorCamera(engine, objects);

    wirePiecePanel(engine, objects);
    wireEditorTools(engine, objects);
    wireSelectionTools(engine, objects);
    wireEditorCamera(engine, objects);

    // The player's sky, ground and shadows; the frame-rate counter above the place button.
    addScenePresentation(engine, objects.ground.get(), objects.light.get(), objects.canvas.get(),
                         {{0.5f, 0}, {0.5f, 0}, {0, 190}, {240, 64}});
}

}  // namespace rubble
