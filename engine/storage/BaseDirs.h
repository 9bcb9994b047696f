#pragma once
// The XDG base folders the game keeps its files in.
#include <filesystem>
#include <optional>

namespace rubble {

// The game's folder under an XDG base folder: `$variable/rubble` when the variable holds an absolute path,
// otherwise `$HOME/homeFallback/rubble` (when HOME is not an absolute path either, the account's home from
// the password database). An empty or relative value is ignored, as the XDG base-directory rules say, so the
// game never ends up with a folder relative to wherever it was started, or at the root. Nothing when no home
// is known.
std::optional<std::filesystem::path> xdgGameFolder(const char* variable, const char* homeFallback);

}  // namespace rubble
