#pragma once
// What the menu screens add to the widget kit: a menu's canvas and backdrop, its title and the back button.
// Positions and sizes are reference pixels, as in the kit.
#include <string>

#include "game/scenes/widgets/Widgets.h"

namespace rubble {

class Button;
class Engine;
class GameObject;
class SceneLoader;

namespace menu_widgets {

// A canvas covering the screen with the menus' backdrop on it; the menu's widgets go under it.
GameObject& menuCanvas(Engine& engine);
// The menu's title across the top.
Text& title(Engine& engine, GameObject& canvas, const std::string& text);

// The button at the top left that goes back to `scene` (the main menu unless said), named "backButton".
Button& backButton(Engine& engine, GameObject& canvas, SceneLoader& loader,
                   const std::string& scene = "MainMenu");

// The summary of the wreck a quit has just left, near the bottom over the menu for a few seconds; taps go
// through it. Shown only when a quit left one.
void wreckSummaryNotice(Engine& engine, GameObject& canvas);

}  // namespace menu_widgets

}  // namespace rubble
