#pragma once
// The player's stored things, reachable from any component: the preference store and the persistent data
// folder. The executable makes them from --prefs and --data-dir; tests point them at temporary folders.
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace rubble {

class Services : public EngineSystem {
  public:
    Services(Log& log, std::optional<std::filesystem::path> prefsFile,
             std::optional<std::filesystem::path> dataDir)
        : prefs_(log, std::move(prefsFile)), data_(log, std::move(dataDir)) {}

    // The engine's services, which the program installs with its folders when it sets itself up (null
    // folders: the XDG ones). Installing again replaces them (a test's fresh start of the game).
    static Services& of(Engine& engine);
    static Services& install(Engine& engine, std::optional<std::filesystem::path> prefsFile,
                             std::optional<std::filesystem::path> dataDir);

    PreferenceStore& prefs() { return prefs_; }
    DataFolder& data() { return data_; }

  private:
    PreferenceStore prefs_;
    DataFolder data_;
};

}  // namespace rubble
