#pragma once
// The play scene's back-to-editor button: in a test play started from the level editor it takes the
// player back to the editor, which loads the level file again.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// A picture button in the right-hand column, below the extinguish button.
void buildBackToEditorButton(Engine& engine, PlaySceneObjects& objects);
// Shows it only in a test play, and binds it to the scene loader's switch to "LevelEditor"; run after
// the scene loader's part is built.
void wireBackToEditorButton(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
