#pragma once
// The level reader: places the pieces of a level file from the persistent data folder into the current
// scene, under the level container "Level".
#include <string>

#include "engine/core/Component.h"

namespace rubble {

class LoadLevelFromTXT : public Component {
    RUBBLE_COMPONENT(LoadLevelFromTXT)
  public:
    // Reads `levelFile` line by line. Lines of fewer than 11 fields and unknown templates are skipped; a
    // field that is not a number stops the reading at its line, keeping the pieces placed before it. In the
    // scene "LevelEditor" the pieces get kinematic bodies. False, and an error logged, when the file cannot
    // be read or stops at a bad number.
    bool loadLevel(const std::string& levelFile);
};

}  // namespace rubble
