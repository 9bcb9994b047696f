#pragma once
// The level spawner of the play scene and the editor: clones a built-in level or loads a level file.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace rubble {

class LevelLoader : public Component {
    RUBBLE_COMPONENT(LevelLoader)
  public:
    // The play scene is to load a level file, not a built-in level.
    static bool playSaved;
    // Name of the level file, relative to the persistent data folder; none until one is chosen.
    static std::optional<std::string> levelFileName;
};

}  // namespace rubble
