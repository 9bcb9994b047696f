#pragma once
// The player's preferences: integers and strings by key, kept in a JSON object in one file. Every change is
// written to the file at once, atomically. A corrupt file is moved aside (with a warning) and the store starts
// empty; when the file cannot be written the error is logged and the values stay in memory for this run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace rubble {

class PreferenceStore {
public:
    // `file` is the game's --prefs FILE; without it, defaultPath(). The log must outlive the store.
    explicit PreferenceStore(Log& log, std::optional<std::filesystem::path> file = std::nullopt);

    // $XDG_CONFIG_HOME/rubble/preferences.json, else $HOME/.config/rubble/preferences.json (an empty or relative
    // XDG_CONFIG_HOME is ignored). Nothing when no home folder is known; the store then lives in memory only.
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

    // Each change is kept in memory and written to the file at once. The result says whether the file now holds
    // it (false: logged as an error, the value is still kept for this run).
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key, std::string_view value);  // value must be UTF-8 (else refused, false)
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Writes the current values again (for example after a failed write); same result as the setters.
    bool save();

private:
    using Value = std::variant<std::int32_t, std::string>;

    void load();
    void moveAside(std::string_view reason);

    Log& log_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace rubble
