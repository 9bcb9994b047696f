#pragma once
// The persistent data folder: the player's level files and anything else the game keeps between runs.
// Files are named relative to the folder; a name must be a plain file name (no path separators, not "." or
// ".."), because players type level names and a typed name must never reach outside the folder. Every
// operation reports failure to its caller and to the log and never throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace rubble {

class DataFolder {
  public:
    // `folder` is the game's --data-dir DIR; without it, defaultPath(). Created when missing. The log must
    // outlive the data folder.
    explicit DataFolder(Log& log, std::optional<std::filesystem::path> folder = std::nullopt);

    // $XDG_DATA_HOME/rubble, else $HOME/.local/share/rubble (an empty or relative XDG_DATA_HOME is ignored).
    // Nothing when no home folder is known.
    static std::optional<std::filesystem::path> defaultPath();

    // True for names that stay inside the folder: not empty, not "." or "..", no '/', '\\' or NUL; at most
    // 255 bytes, and not named like a temporary file of an interrupted write (those are cleared at start).
    static bool isValidName(std::string_view name);
    // That rule in the player's words, for a dialog that refuses a name.
    static constexpr const char* kNameRule = "Any name without / or \\ (and not . or ..), up to 255 bytes.";

    // The folder; empty when no folder is known (every operation then fails).
    const std::filesystem::path& path() const { return path_; }
    // The full path of a file in the folder; nothing (and an error logged) for a name that is not valid.
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;

    // Names of the regular files directly in the folder (no folders, no leftovers of interrupted writes),
    // sorted by name.
    std::vector<std::string> listFiles() const;
    // True when a regular file of that name is in the folder (false, and an error logged, for an invalid
    // name).
    bool exists(std::string_view name) const;
    // The file's bytes; a UTF-8 byte-order mark at the start is dropped.
    std::optional<std::string> readText(std::string_view name) const;
    // Writes the text as it is (UTF-8, no byte-order mark added), replacing the file atomically: a failed
    // write leaves the old file as it was.
    bool writeText(std::string_view name, std::string_view text);
    // Copies a file to a new name; refuses when the target already exists.
    bool copy(std::string_view from, std::string_view to);
    // Deletes a file (not a folder).
    bool remove(std::string_view name);

  private:
    bool ensureFolder() const;

    Log& log_;
    std::filesystem::path path_;
};

}  // namespace rubble
