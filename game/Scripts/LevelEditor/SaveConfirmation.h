#pragma once
// Asks the player before a save would drop lines of the level file: the editor writes only the pieces it
// holds, so lines the reader could not read when the editor opened the file would be gone for good.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class AlertDialog;

class SaveConfirmation : public Component {
    RUBBLE_COMPONENT(SaveConfirmation)
  public:
    Ref<AlertDialog> dialog;  // its button 0 saves anyway, button 1 cancels
    ObjectRef levelSpawner;   // its LoadLevelFromTXT read the file the editor opened

    // Runs `save` at once when saving loses nothing; otherwise asks first and runs it only on "Save anyway".
    void confirmThen(std::function<void()> save);
    // Lines of the opened file that a save would drop.
    std::size_t linesLost() const;
    // "3 lines of this level's file could not be read ..."
    static std::string question(std::size_t lines);

    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace rubble
