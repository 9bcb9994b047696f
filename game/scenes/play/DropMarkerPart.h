#pragma once
// The play scene's aiming aid for the weapons that drop: the landing disc in the world and the hint below
// the weapon bar.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the disc (hidden until such a weapon is selected) and the hint's label under the play interface.
void buildDropMarker(Engine& engine, PlaySceneObjects& objects);
// Puts the component that places them on the disc, watching the main camera's orbit.
void wireDropMarker(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
