#pragma once
// The scene loader that every screen has, with its loading panel, and buttons bound to its operations.
#include <functional>

namespace rubble {

class Button;
class Engine;
class SceneLoader;

namespace widgets {

// The scene's SceneLoader on an object of its own, with the loading panel (on a canvas above every other
// one, hidden until a load begins) and its progress bar wired.
SceneLoader& buildSceneLoader(Engine& engine);

// Runs `operation` on the loader when the button is clicked (nothing once the loader is gone).
void onClick(Button& button, SceneLoader& loader, std::function<void(SceneLoader&)> operation);

}  // namespace widgets

}  // namespace rubble
