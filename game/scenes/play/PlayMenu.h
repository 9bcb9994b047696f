#pragma once
// The play scene's menu part: the canvas and its four views (play interface with the menu button, pause
// menu, physics settings panel, bulldozer interface) and the component that switches between them.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the canvas and the four view roots and fills `canvas`, `playInterface`, `menuInterface`,
// `settingsInterface` and `bulldozerInterface`, so that later parts put their controls under them.
void buildPlayMenu(Engine& engine, PlaySceneObjects& objects);
// Adds the view switch, wired to the views, the cameras and the bulldozer, and binds the menu buttons.
void wirePlayMenu(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
