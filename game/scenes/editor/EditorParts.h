#pragma once
// The parts of the level editor scene. Each builder makes its objects and records in EditorSceneObjects
// those that other parts wire to; each wirer then connects its components to what the others made.
#include "game/scenes/editor/EditorSceneObjects.h"

namespace rubble {

class Engine;

// Sky, light, the build area's floor and its grid, the camera and its target, the level spawner and the
// preview anchor.
void buildEditorWorld(Engine& engine, EditorSceneObjects& objects);

// The canvas, the editor interface, the sheet's tabs and pages (piece with its count, position and height,
// rotation), the place button and the grid-mode button at the top of the tool block.
void buildPiecePanel(Engine& engine, EditorSceneObjects& objects);
// Puts PieceEditor and EditorSheet on their object and binds the pages' controls to them; the ground grid
// follows the editor's mode.
void wirePiecePanel(Engine& engine, EditorSceneObjects& objects);

// The tools beside and under the grid-mode button (delete mode, undo, test play, quit, overlap removal),
// the quit menu and the notice that tells the player of a failed save.
void buildEditorTools(Engine& engine, EditorSceneObjects& objects);
void wireEditorTools(Engine& engine, EditorSceneObjects& objects);

// Select mode's toggle in the tool block and the selection's group operations in the sheet's place;
// direct placement by tapping the scene.
void buildSelectionTools(Engine& engine, EditorSceneObjects& objects);
void wireSelectionTools(Engine& engine, EditorSceneObjects& objects);

// The play scene's camera joysticks under the editor interface, orbiting the build area.
void buildEditorCamera(Engine& engine, EditorSceneObjects& objects);
void wireEditorCamera(Engine& engine, EditorSceneObjects& objects);

}  // namespace rubble
