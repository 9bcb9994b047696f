#pragma once
// The play scene's level notice: a short line over the play interface that says, for a few seconds after a
// level file is loaded, how many of its lines could not be read.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the hidden notice on the canvas (after the menu part) and wires it to the level spawner.
void buildLevelNotice(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
