// Killed at any moment while saving: a child process saves a 600-piece level and the preferences in a loop
// and is killed with SIGKILL at random moments. Afterwards each file is, byte for byte, the version before
// or after the write that was going on, and the next start leaves no temporary file behind.
// RUBBLE_KILL_ROUNDS sets the number of kills (200 by default; scripts/kill-test runs 1,000).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

int rounds() {
    const char* text = std::getenv("RUBBLE_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

class KillDuringSave : public GameFixture {
  public:
    KillDuringSave() {
        GameObject& io = engine.createObject("LevelIO");
        writer = &io.addComponent<SaveLevelToTXT>();
        GameObject* cube = engine.resources().loadTemplate("CubesPrefabs/h_Cube");
        for (int i = 0; i < 600; ++i)
            pieces.push_back(
                &engine.instantiate(*cube, Vec3(float(i % 20), 0.5f + float(i / 20), 0), identityQuat()));
    }

    // Version 0 or 1 of everything the child saves: one piece moved, one preference changed.
    bool save(int version) {
        pieces[0]->transform().setPosition(Vec3(version ? 100.5f : -100.25f, 0.5f, 0));
        const bool level = writer->saveLevel("level");
        const bool prefs = Services::of(engine).prefs().setInt("sounds", version);
        return level && prefs;
    }

    // Names of temporary files of interrupted writes in the two folders.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const auto& folder : {dataPath(), prefsPath().parent_path()})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (isAtomicTemporaryName(entry.path().filename().string()))
                    found.push_back(entry.path().filename().string());
        return found;
    }

    SaveLevelToTXT* writer = nullptr;
    std::vector<GameObject*> pieces;
};

TEST_F(KillDuringSave, EveryFileIsTheOldOrTheNewVersionAndNoTemporaryFileSurvivesTheNextStart) {
    // The two versions of each file, byte for byte, and how long one round of saves takes.
    std::string level[2], prefs[2];
    const auto before = std::chrono::steady_clock::now();
    for (int v : {0, 1}) {
        ASSERT_TRUE(save(v));
        level[v] = readDataFile("level");
        std::ifstream in(prefsPath(), std::ios::binary);
        prefs[v].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto oneSave = (std::chrono::steady_clock::now() - before) / 2;
    ASSERT_NE(level[0], level[1]);
    ASSERT_NE(prefs[0], prefs[1]);
    ASSERT_GT(std::count(level[0].begin(), level[0].end(), '\n'), 599);

    std::mt19937 random(12345);
    // Anywhere in the first three rounds of saves of the child, so that kills land in every step of a write.
    std::uniform_int_distribution<long> delayUs(
        0, std::max<long>(300,
                          long(std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count())));
    int interrupted = 0;
    const int n = rounds();
    for (int round = 0; round < n; ++round) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) save(i % 2);  // until killed
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string levelNow = readDataFile("level");
        std::ifstream in(prefsPath(), std::ios::binary);
        const std::string prefsNow((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(levelNow == level[0] || levelNow == level[1])
            << "round " << round << ": the level file is " << levelNow.size() << " bytes of neither version";
        ASSERT_TRUE(prefsNow == prefs[0] || prefsNow == prefs[1]) << "round " << round << ": " << prefsNow;
        if (!temporaries().empty()) ++interrupted;

        // The next start of the game: the services open the same folders.
        Services::install(engine, prefsPath(), dataPath());
        ASSERT_EQ(temporaries(), std::vector<std::string>{}) << "round " << round;
    }
    std::printf("%d of %d kills interrupted a write\n", interrupted, n);
    if (n >= 50) {
        EXPECT_GT(interrupted, 0) << "no kill landed inside a write: the test proves nothing";
    }
}

}  // namespace
}  // namespace rubble
