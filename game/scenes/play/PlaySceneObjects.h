#pragma once
// The objects of the play scene that its parts wire to each other. The play scene's builder runs the
// parts in order (world, interface, option panels, menus, camera controls, bulldozer) and then lets each
// part wire its components to what the others made. A part fills the fields it makes and reads the rest.
#include "engine/core/ObjectRef.h"

namespace rubble {

struct PlaySceneObjects {
    // World.
    ObjectRef ground;        // the floor the level stands on: shaken by the earthquake, tilted by the pivot
    ObjectRef mainCamera;    // tagged "MainCamera"
    ObjectRef cameraTarget;  // the point the camera orbits and looks at
    ObjectRef levelSpawner;  // LevelLoader + LoadLevelFromTXT
    ObjectRef cleaner;       // switches off whatever reaches it
    ObjectRef sceneLoader;   // SceneLoader, with the loading panel on a canvas of its own
    ObjectRef light;

    // Interface, under one canvas (reference 1920x1080, origin bottom left).
    ObjectRef canvas;
    ObjectRef playInterface;       // everything shown while playing
    ObjectRef menuInterface;       // the pause menu
    ObjectRef settingsInterface;   // the mass and falling-speed panel
    ObjectRef bulldozerInterface;  // the bulldozer's controls
    ObjectRef reloadButton;        // restart, in the pause menu: bound by the scene loader's part
    ObjectRef quitLevelButton;     // quit, in the pause menu: bound by the scene loader's part

    // Weapon bar and its buttons (under playInterface).
    ObjectRef weaponBar;
    ObjectRef undoButton;
    ObjectRef detonateButton;
    ObjectRef extinguishButton;
    ObjectRef backToEditorButton;
    ObjectRef fireUI;        // fire settings panel
    ObjectRef earthquakeUI;  // earthquake panel
    ObjectRef pivotUI;       // pivot platform panel
    ObjectRef dropMarker;    // where a weapon that drops will land
    ObjectRef dropHint;      // how to aim those weapons, until the view has been tilted down

    // Bulldozer.
    ObjectRef bulldozer;
    ObjectRef bulldozerPlatform;
    ObjectRef bulldozerCamera;
};

}  // namespace rubble
