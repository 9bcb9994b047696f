#pragma once
// The level reader: places the pieces of a level file from the persistent data folder into the current
// scene, under the level container "Level".
#include <string>

#include "engine/core/Component.h"
#include "game/Scripts/LevelEditor/LevelReadReport.h"

namespace rubble {

class LoadLevelFromTXT : public Component {
    RUBBLE_COMPONENT(LoadLevelFromTXT)
  public:
    // Reads `levelFile` line by line, every line alike (a last line without a line end too), with no limit
    // on the pieces: the editor's limit is for building. Lines of fewer than 11 fields and unknown templates
    // are skipped; a field that is not a number stops the reading at its line, keeping the pieces placed
    // before it. In the scene "LevelEditor" the pieces get kinematic bodies. False, and an error logged, when
    // the file cannot be read or stops at a bad number. What was left out is logged as a warning and kept in
    // lastReport().
    bool loadLevel(const std::string& levelFile);
    // The same for a level held in memory (a community level played without being kept); `levelName`
    // names it in the log.
    bool loadLevelText(const std::string& levelName, const std::string& text);

    // What the last loadLevel placed and left out.
    const LevelReadReport& lastReport() const { return report_; }

  private:
    LevelReadReport report_;
};

}  // namespace rubble
