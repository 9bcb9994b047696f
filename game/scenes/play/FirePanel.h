#pragma once
// The play scene's fire part: the fire settings panel (`fireUI`) with its sliders, and the
// extinguisher on the extinguish button.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the fire settings panel on the left below the menu button, hidden until the fire ball is
// selected. Makes the extinguish button too when the interface has not made one.
void buildFirePanel(Engine& engine, PlaySceneObjects& objects);
// Puts the extinguisher on the extinguish button and binds its click.
void wireFirePanel(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
