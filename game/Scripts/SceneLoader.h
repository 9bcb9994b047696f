#pragma once
// Moves the player between scenes behind the loading panel. For now it holds the level the play scene
// opens; the scene flow around it comes with the menus.
#include <cstdint>

#include "engine/core/Component.h"

namespace rubble {

class SceneLoader : public Component {
    RUBBLE_COMPONENT(SceneLoader)
  public:
    // Number N of the built-in level to clone, as the template "Level" followed by N.
    static int32_t levelToLoad;
};

}  // namespace rubble
