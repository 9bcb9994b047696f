#pragma once
// The player's best wreck of every level: the largest share of its pieces knocked out and the stars it
// earned, kept in a file of its own beside the preferences (never in a level file) and written with the
// atomic write. A best is never lowered. A missing or broken file costs only the bests: a warning, and the
// next record starts a new file.
//
// Levels are keyed so that a best follows the level, not its file name:
//   built-in level N        "level:N"
//   a level file            "file:" and the 64-bit FNV-1a hash of its text, in hex: a renamed or copied file
//                           keeps its best (same level), an edited one starts afresh (another level)
//   a community level       "community:ID", the server's id of the level, played from the list
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

class Engine;
class Log;

struct LevelBest {
    float sharePercent = 0;
    int stars = 0;
};

class LevelBests {
  public:
    static std::string builtInKey(int32_t level);
    static std::string fileKey(std::string_view levelText);
    static std::string communityKey(std::string_view id);
    // The key of the level the cross-scene values name (what the play scene shows); none when it cannot be
    // told (a level file that can no longer be read).
    static std::optional<std::string> currentLevelKey(Engine& engine);

    // "★★☆ 87 %": the stars earned of three and the share.
    static std::string describe(const LevelBest& best);
    // " · best ★★☆ 87 %" to end a list row's details with, or "" for a level not played yet.
    static std::string rowNote(Engine& engine, const std::string& key);

    // The file beside the preferences; empty when the game keeps no preference file.
    static std::filesystem::path fileOf(Engine& engine);

    // The bests in `file`: none when it is missing; a broken file gives none with a warning on `log`.
    static std::map<std::string, LevelBest> read(const std::filesystem::path& file, Log& log);
    static std::string toJson(const std::map<std::string, LevelBest>& bests);
    // The bests a file's text holds, or none with the reason in `error`.
    static std::optional<std::map<std::string, LevelBest>> fromJson(const std::string& text,
                                                                    std::string& error);

    // Every stored best (a screen that shows many reads them once).
    static std::map<std::string, LevelBest> all(Engine& engine);
    static std::optional<LevelBest> find(Engine& engine, const std::string& key);
    // Keeps `result` where it beats the stored best (a higher share, or more stars); true when it was kept
    // and written. A failed write is logged and the stored bests stay as they were.
    static bool record(Engine& engine, const std::string& key, const LevelBest& result);
};

}  // namespace rubble
