#pragma once
// The play scene's camera part: the turning joystick (bottom left), the height and zoom joysticks
// (bottom right), and the components that orbit, raise and zoom the main camera around its target.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the three joysticks under the play interface, and the camera's target when the world has none.
void buildCameraControls(Engine& engine, PlaySceneObjects& objects);
// Puts the orbit and zoom on the main camera and the height on its target, from then on placing the camera.
void wireCameraControls(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
