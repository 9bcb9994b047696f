#pragma once
// Builders that the menu scenes share, on top of the play scene's widget kit: a menu's canvas and
// backdrop, its title, the scene loader with its loading panel, buttons bound to a loader operation, a text
// box, a scrolling list and a veil under a dialog. Positions and sizes are reference pixels, as in play_widgets.
#include <functional>
#include <string>

#include "scenes/play/PlayWidgets.h"

namespace rubble {

class Button;
class Engine;
class GameObject;
class InputField;
class ScrollView;
class SceneLoader;

namespace menu_widgets {

using play_widgets::Place;

inline constexpr Color kBackdropColor{0.11f, 0.13f, 0.17f, 1};
inline constexpr float kMenuTitleSize = 96;

// A canvas covering the screen with the menus' backdrop on it; the menu's widgets go under it.
GameObject& menuCanvas(Engine& engine);
// The menu's title across the top.
Text& title(Engine& engine, GameObject& canvas, const std::string& text);

// The scene's SceneLoader on an object of its own, with the loading panel (on a canvas above every other
// one, hidden until a load begins) and its progress bar wired.
SceneLoader& buildSceneLoader(Engine& engine);

// Runs `operation` on the loader when the button is clicked (nothing once the loader is gone).
void onClick(Button& button, SceneLoader& loader, std::function<void(SceneLoader&)> operation);

// The button at the top left that goes back to the main menu, named "backButton".
Button& backButton(Engine& engine, GameObject& canvas, SceneLoader& loader);

// A one-line text box showing `placeholder` in grey while it is empty.
InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder);
// A scroll view over a content object whose children stack from the top (`spacing` apart); rows made as
// children of the returned view's content scroll with it.
ScrollView& scrollList(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       float spacing);
// Covers the screen in a dark veil that takes every press, for what lies over the rest of a screen.
GameObject& shade(Engine& engine, GameObject& parent, const std::string& name);

}  // namespace menu_widgets

}  // namespace rubble
