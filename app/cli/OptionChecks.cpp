/*
 * Judges parsed options in two stages and reports the first finding as a message.
 * checkOptionsAlone() needs only the options and the disk, so it can run before an engine exists.
 * checkOptionsAgainstGame() asks the resources for level templates, so those must be registered
 * first.
 */
#include "app/cli/OptionChecks.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Resources.h"

namespace rubble {

namespace {

namespace fs = std::filesystem;

// The error_code form reports failure without throwing. A missing path gives not_found; one that
// cannot be examined gives neither not_found nor directory.
fs::file_type typeOf(const std::string& path) {
    std::error_code ec;
    return fs::status(path, ec).type();
}

}  // namespace

std::string checkOptionsAlone(const CommandLine& o) {
    // An empty path would quietly mean the player's own folders, which a test or a script never wants.
    if (o.dataDir && o.dataDir->empty()) return "--data-dir needs a folder, not an empty name";
    if (o.prefsFile && o.prefsFile->empty()) return "--prefs needs a file, not an empty name";
    if (o.picturesDir && o.picturesDir->empty()) return "--pictures-dir needs a folder, not an empty name";
    // A folder that does not exist yet passes; only something else under that name is refused.
    if (o.dataDir) {
        const fs::file_type t = typeOf(*o.dataDir);
        if (t != fs::file_type::not_found && t != fs::file_type::directory)
            return "--data-dir '" + *o.dataDir + "' is not a folder";
    }
    if (o.prefsFile && typeOf(*o.prefsFile) == fs::file_type::directory)
        return "--prefs '" + *o.prefsFile + "' is a folder, not a file";
    if (o.script) {
        const fs::file_type t = typeOf(*o.script);
        // Unlike the data folder and the preference file, a script has to be there already, since
        // it is read and not created.
        if (t == fs::file_type::not_found) return "--script '" + *o.script + "' does not exist";
        if (t == fs::file_type::directory) return "--script '" + *o.script + "' is a folder, not a file";
    }
    if (o.headless && o.record) return "--record needs the window; it cannot be used with --headless";
    if (o.headless && o.screenshot) return "--screenshot needs the window; it cannot be used with --headless";
    if (o.script && o.record) return "--record cannot be used with --script";
    return {};
}

std::string checkOptionsAgainstGame(const CommandLine& o, const Resources& resources) {
    if (o.level && !resources.hasTemplate("Level" + std::to_string(*o.level))) {
        // Counts up from Level1 to the first gap, only to word the message: with Level1 to Level12
        // present, --level 40 is answered with "1 to 12".
        int highest = 0;
        while (resources.hasTemplate("Level" + std::to_string(highest + 1))) ++highest;
        return "--level " + std::to_string(*o.level) + ": there is no such built-in level (1 to " +
               std::to_string(highest) + ")";
    }
    return {};
}

}  // namespace rubble
