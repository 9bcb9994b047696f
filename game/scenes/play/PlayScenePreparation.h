#pragma once
// What a background load of the play scene does before the scene opens: builds the template of the
// built-in level it will show, a few pieces a frame, unless that template is built already or the level
// comes from a file (the level reader places those pieces when the scene starts).
#include <memory>

#include "engine/core/ScenePreparation.h"

namespace rubble {

class Engine;

std::unique_ptr<ScenePreparation> preparePlayScene(Engine& engine);

}  // namespace rubble
