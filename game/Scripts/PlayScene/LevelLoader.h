#pragma once
// The level spawner of the play scene and the editor: clones a built-in level or loads a level file.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace rubble {

class LevelLoader : public Component {
    RUBBLE_COMPONENT(LevelLoader)
  public:
    // The play scene is to load a level file, not a built-in level.
    static bool playSaved;
    // Name of the level file, relative to the persistent data folder; none until one is chosen.
    static std::optional<std::string> levelFileName;
    // A level played from memory (a community level played without being kept): its text, with
    // levelFileName naming it; none for a level file. The play scene's way back is then the community list.
    static std::optional<std::string> levelText;
    // The community level's id on the server (as the server writes it) while one is played from its text;
    // none otherwise. Its best is kept under it.
    static std::optional<std::string> sharedLevelId;

    // The built-in level template last looked up (null when there was none).
    ObjectRef Level;
    // Optional: a hidden object with a Text that tells the player, for a few seconds, how many lines of a
    // level file could not be read.
    ObjectRef levelNotice;
    static constexpr float kNoticeSeconds = 6;

    // Clones the built-in level "Level" + SceneLoader::levelToLoad, with its stored pose and no parent.
    void spawnLevel();

  protected:
    // A built-in level, unless the level comes from a file (played from the editor menu, or edited or
    // test-played from the editor); then the level reader on this object loads levelFileName.
    void Start() override;

  private:
    void showNotice(const std::string& text);
    Routine HideNotice();
};

}  // namespace rubble
