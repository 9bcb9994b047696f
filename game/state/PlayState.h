#pragma once
// The level being played, kept across a restart of the game: which level (a built-in one, a level file or a
// community level's text, and whether it was test-played from the editor), the selected weapon and each
// piece's pose. The browser build saves it when the page is hidden, so that a reload, or a background tab the
// browser dropped, comes back to the same wreck; the next start opens it again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace rubble {

class Engine;
class Log;

struct PlayState {
    int32_t builtInLevel = 0;
    bool playSaved = false;  // a level file (or a community level's text), not a built-in level
    std::optional<std::string> levelFileName;
    std::optional<std::string> levelText;
    std::optional<std::string> sharedLevelId;  // a community level's id, for its best
    bool editorMap = false;
    int32_t weapon = 0;
    struct Piece {
        uint64_t key = 0;  // the piece's place in its level's creation order (serial less its parent's)
        std::string path;  // checked on restore: a key that names another object is not used
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    std::vector<Piece> pieces;
};

// The state of the play scene that runs; nothing in any other scene.
std::optional<PlayState> capturePlayState(Engine& engine);
std::string playStateToJson(const PlayState& state);
// The state in `text`, or nothing with the reason in `error` (any shape of bad file is a reason, not a
// throw).
std::optional<PlayState> playStateFromJson(const std::string& text, std::string& error);

// Where the state is kept: beside the preference file (not in the level folder, which lists its files).
std::filesystem::path playStateFile(Engine& engine);
// In the play scene, writes its state with the atomic write; elsewhere removes the file, so that a restart
// outside a level opens the menu. False with a log line when the file cannot be written.
bool savePlayState(Engine& engine);
// The saved state, if there is a usable one. A broken file costs only the restore: a log line, and the file
// is removed so that the next start does not stumble on it again.
std::optional<PlayState> loadPlayState(Engine& engine);

// Sets the cross-scene values so that the play scene opens the saved level with the saved weapon.
void chooseSavedLevel(const PlayState& state);
// Once the play scene has built its level: each saved piece goes to its pose; pieces that the saved game no
// longer had are removed (only when every saved piece was found, so a level that changed keeps all its
// pieces). Returns how many pieces were placed.
int restorePiecePoses(Engine& engine, const PlayState& state);

}  // namespace rubble
