#pragma once
// The play scene's fire part: the fire settings panel (`fireUI`) with its sliders, and the
// extinguisher on the extinguish button.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the fire settings panel on the left below the menu button; the weapon shows it while the fire
// ball is selected.
void buildFirePanel(Engine& engine, PlaySceneObjects& objects);
// Puts the extinguisher on the extinguish button and binds its click.
void wireFirePanel(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
