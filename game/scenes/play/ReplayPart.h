#pragma once
// The play scene's instant replay, slow motion and photo mode: the recorder, the replay and slow-motion
// buttons on the play interface, the replay's view, photo mode's own canvas and the pause menu's photo
// button.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Needs the canvas, the play interface and the main camera; makes its views under the canvas.
void buildReplayPart(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
