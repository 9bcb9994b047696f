#pragma once
// A whole game in a test: a fresh engine with the standard systems, the game's resources and scenes,
// preferences and data in a temporary folder, and the cross-scene statics as in a fresh process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "game/Game.h"
#include "game/state/CrossSceneState.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble::testing {

// A folder that exists for the life of the test.
using TempFolder = testing_support::TempFolder;

class GameFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameFixture() {
        resetCrossSceneStatics();
        installGame(engine, prefsPath(), folder.path() / "data");
    }
    ~GameFixture() override { resetCrossSceneStatics(); }

    std::filesystem::path prefsPath() const { return folder.path() / "prefs.json"; }
    // Stores preferences as an earlier run would have, and opens the store afresh on them.
    void writePrefs(const nlohmann::json& j) {
        std::ofstream(prefsPath()) << j.dump();
        Services::install(engine, prefsPath(), folder.path() / "data");
    }
    nlohmann::json readPrefs() const {
        std::ifstream in(prefsPath());
        return nlohmann::json::parse(in, nullptr, false);
    }

    // The persistent data folder of the test, where level files live.
    std::filesystem::path dataPath() const { return folder.path() / "data"; }
    // Puts a file into the data folder byte for byte, as an earlier run (or a damaged disk) left it.
    void writeDataFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(dataPath());
        std::ofstream(dataPath() / name, std::ios::binary) << bytes;
    }
    std::string readDataFile(const std::string& name) const {
        std::ifstream in(dataPath() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }

    // Sound events that started or stopped a sound since the test began.
    const std::vector<std::string>& sounds() { return AudioSystem::of(engine).events(); }
    long soundCount(const std::string& event) {
        long n = 0;
        for (auto& e : sounds()) n += e == event;
        return n;
    }

    TempFolder folder;
    Engine engine;
};

}  // namespace rubble::testing
