#pragma once
// The player's preferences: integers and strings by key, kept in a JSON object in one file. Every change is
// written to the file at once, atomically. A file that was read but is not a JSON object is moved aside (with
// a warning) and the store starts empty; in an object, a key whose value is neither a string nor a 32-bit
// integer is ignored with a warning and written back as it was. A file that cannot be read (a folder at the
// path, no permission, an I/O error) is left alone: the store then lives in memory only, and says so once.
// When the file cannot be written the error is logged and the values stay in memory for this run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace rubble {

class PreferenceStore {
  public:
    // `file` is the game's --prefs FILE; without it, defaultPath(). The log must outlive the store.
    explicit PreferenceStore(Log& log, std::optional<std::filesystem::path> file = std::nullopt);

    // $XDG_CONFIG_HOME/rubble/preferences.json, else $HOME/.config/rubble/preferences.json (an empty or
    // relative XDG_CONFIG_HOME is ignored). Nothing when no home folder is known; the store then lives in
    // memory only.
    static std::optional<std::filesystem::path> defaultPath();

    // The file in use; empty when the store lives in memory only.
    const std::filesystem::path& path() const { return path_; }

    // True when the key holds a value of either kind.
    bool hasKey(std::string_view key) const;
    bool hasInt(std::string_view key) const;
    bool hasString(std::string_view key) const;

    // The value, or `fallback` when the key is missing or holds the other kind.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Each change is kept in memory and written to the file at once. The result says whether the file now
    // holds it (false: logged as an error, the value is still kept for this run).
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key,
                   std::string_view value);  // value must be UTF-8 (else refused, false)
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Several integers in one write.
    bool setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values);

    // False when the file could not be read at start: nothing is written to it during this run.
    bool usesFile() const { return !path_.empty() && !unreadable_; }

    // Writes the current values again (for example after a failed write); same result as the setters.
    bool save();

  private:
    using Value = std::variant<std::int32_t, std::string>;

    void load();
    void moveAside(std::string_view reason);
    void put(std::string_view key, Value value);

    Log& log_;
    std::filesystem::path path_;
    bool unreadable_ = false;
    std::map<std::string, Value, std::less<>> values_;
    // Keys of the file whose values the store cannot hold, as read (JSON text), written back unchanged.
    std::map<std::string, std::string, std::less<>> foreign_;
};

}  // namespace rubble
