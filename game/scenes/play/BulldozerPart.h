#pragma once
// The play scene's bulldozer part: the vehicle, its platform and camera, and its interface (drive and
// steer joysticks, auto-move and camera buttons, under the bulldozer view, which has the menu button).

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the bulldozer, its platform and the controls under `bulldozerInterface`, and fills `bulldozer`,
// `bulldozerPlatform` and `bulldozerCamera`.
void buildBulldozerPart(Engine& engine, PlaySceneObjects& objects);
// Adds the bulldozer's component, wired to its body, camera, effects and controls, and binds its buttons.
void wireBulldozerPart(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
