#pragma once
// The level writer: turns every piece of the current scene into a level file in the persistent data folder.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace rubble {

class SaveLevelToTXT : public Component {
    RUBBLE_COMPONENT(SaveLevelToTXT)
  public:
    // Writes one line per piece (every object tagged "element") into `filename`, replacing the file in one
    // step: a failed write leaves the file that was there untouched. False, and an error logged, when the
    // file could not be written; the caller then stays where it is.
    bool saveLevel(const std::string& filename);

  private:
    // `name` up to its first " (", so that "a_Rectangle(Clone) (3)" is saved as "a_Rectangle(Clone)".
    static std::string GetPrefabBaseName(std::string_view name);
};

class EditorNotice;
class GameObject;

// Saves the edited level with the level writer on `holder` into the file it was opened on. When that
// fails, the file that was there stays as it was, the log says why, and `notice` tells the player.
bool saveEditedLevel(GameObject& holder, EditorNotice* notice);

}  // namespace rubble
