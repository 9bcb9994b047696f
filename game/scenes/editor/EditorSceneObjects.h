#pragma once
// The objects of the level editor scene that its parts wire to each other. The editor's builder runs the
// parts in order (world, panel, tools, camera controls) and then lets each part wire its components.
#include "engine/core/ObjectRef.h"

namespace rubble {

struct EditorSceneObjects {
    // World.
    ObjectRef ground;        // the build area's floor, its top at y = 0
    ObjectRef groundGrid;    // the whole-unit lines drawn over the floor in grid mode
    ObjectRef light;         // the sun
    ObjectRef mainCamera;    // tagged "MainCamera"
    ObjectRef cameraTarget;  // the point the camera orbits and looks at
    ObjectRef levelSpawner;  // LevelLoader + LoadLevelFromTXT: loads the level file being edited
    ObjectRef piecePreview;  // the anchor whose pose is the next piece's

    // Interface, under one canvas (reference 1920x1080 or 1080x1920, origin bottom left).
    ObjectRef canvas;
    ObjectRef editorInterface;  // everything shown while editing
    ObjectRef pieceEditor;      // carries PieceEditor
    ObjectRef toolColumn;       // the block of tool buttons at the top right
    ObjectRef quitMenu;         // the quit menu panel, over everything else
    ObjectRef notice;           // carries EditorNotice: tells the player when a save failed
    ObjectRef levelNotice;      // the level reader's notice: lines of the opened file that could not be read
    ObjectRef saveQuestion;     // carries SaveConfirmation: asks before a save drops such lines
    ObjectRef selectionBar;     // the selection's group operations, shown in select mode
    ObjectRef sceneLoader;      // carries the editor's SceneLoader, which the test play loads through
};

}  // namespace rubble
