// Every file the game saves, under simulated power cuts at every point of its save
// (tests/support/CrashSimulator.h): at each crash point and in each state the disk may be left in, the file
// is its old or its new version and its reader finds no damage; once the save has returned, the new version
// is on the disk. A file the game starts saving gets one row in kSavedFiles below.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/state/PlayState.h"
#include "tests/engine/storage/TestFolders.h"
#include "tests/game/Online/OnlineFixture.h"
#include "tests/support/CrashSimulator.h"

namespace rubble::testing {
namespace {

using testing_support::CrashSimulator;
using Content = std::optional<std::string>;

class CrashConsistency;

// A saved file: where it is, the state an earlier run left (`before`), the save as the game makes it, and
// the reader that says whether a content of it is damaged.
struct SavedFile {
    const char* name;
    std::filesystem::path (*file)(CrashConsistency&);
    void (*before)(CrashConsistency&);
    bool (*save)(CrashConsistency&);
    std::string (*damage)(CrashConsistency&, const Content&);
};

class CrashConsistency : public OnlineFixture, public ::testing::WithParamInterface<SavedFile> {
  public:
    // A level of `count` pieces in the scene, saved by the editor's writer; `shift` moves the first one.
    void buildLevel(int count) {
        GameObject* cube = engine.resources().loadTemplate("CubesPrefabs/h_Cube");
        for (int i = 0; i < count; ++i)
            pieces.push_back(
                &engine.instantiate(*cube, Vec3(float(i % 20), 0.5f + float(i / 20), 0), identityQuat()));
    }
    bool editorSave(const std::string& name, float shift) {
        if (!writer) writer = &engine.createObject("LevelIO").addComponent<SaveLevelToTXT>();
        pieces[0]->transform().setPosition(Vec3(shift, 0.5f, 0));
        return writer->saveLevel(name);
    }
    DataFolder& data() { return Services::of(engine).data(); }
    PreferenceStore& prefs() { return Services::of(engine).prefs(); }

    // The community screen with one level, "Tower", whose download answers with `level`.
    void offerDownload(const std::string& level) {
        server.reply("/levels.php", "success:more=0\n7\tTower\tbob_builds\t2\t1798000000\t4\n");
        server.reply("/download_level.php", "success:" + level);
        open("CommunityLevels");
        ASSERT_TRUE(frameUntilActive("Tower"));
        frames(1);  // the rows' Start binds their buttons
    }
    bool download() {
        GameObject* button = object("Tower").findChild("downloadLevel");
        if (!button || !button->getComponent<Button>()->click()) return false;
        for (int i = 0; i < 2500 && text("statusText").rfind("Saved as", 0) != 0; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return text("statusText").rfind("Saved as", 0) == 0;
    }

    // What the level reader leaves out of a level file.
    std::string levelDamage(const Content& content) {
        if (!content) return {};
        if (!reader) reader = &engine.createObject("Reader").addComponent<LoadLevelFromTXT>();
        reader->loadLevelText("crash state", *content);
        return reader->lastReport().clean() ? std::string() : reader->lastReport().summary();
    }
    // What the preference store warns of when it opens a preference file.
    static std::string preferencesDamage(const Content& content) {
        if (!content) return {};
        testing_support::TempFolder folder;
        testing_support::spit(folder / "prefs.json", *content);
        Log log;
        PreferenceStore store(log, folder / "prefs.json");
        for (const LogLine& line : log.lines())
            if (line.level != LogLevel::Info) return line.text;
        return {};
    }

    SaveLevelToTXT* writer = nullptr;
    LoadLevelFromTXT* reader = nullptr;
    std::vector<GameObject*> pieces;
};

std::string levelText(int pieces) {
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += "a_Rectangle(Clone)//" + std::to_string(i * 3) + "//0.5//2//0//0//0//1//1//1//b_Stone\n";
    return text;
}

using F = CrashConsistency;
std::string levelDamage(F& f, const Content& c) {
    return f.levelDamage(c);
}
std::string preferencesDamage(F&, const Content& c) {
    return F::preferencesDamage(c);
}
std::string playStateDamage(F&, const Content& c) {
    std::string error;
    if (c && !playStateFromJson(*c, error)) return error;
    return {};
}

std::string bestsDamage(F&, const Content& c) {
    std::string error;
    if (c && !LevelBests::fromJson(*c, error)) return error;
    return {};
}

// One row per file the game saves.
const SavedFile kSavedFiles[] = {
    {"EditorSave", [](F& f) { return f.dataPath() / "level"; },
     [](F& f) {
         f.buildLevel(200);
         f.editorSave("level", -3.25f);
     },
     [](F& f) { return f.editorSave("level", 4.5f); }, levelDamage},
    {"EditorSaveOfANewLevel", [](F& f) { return f.dataPath() / "new level"; }, [](F& f) { f.buildLevel(30); },
     [](F& f) { return f.editorSave("new level", 1.0f); }, levelDamage},
    {"Copy", [](F& f) { return f.dataPath() / "copy"; },
     [](F& f) { f.writeDataFile("level", levelText(120)); },
     [](F& f) { return f.data().copy("level", "copy"); }, levelDamage},
    {"Download", [](F& f) { return f.dataPath() / "Tower 2"; },
     [](F& f) {
         f.writeDataFile("Tower", levelText(3));
         f.offerDownload(levelText(90));
     },
     [](F& f) { return f.download(); }, levelDamage},
    {"Preferences", [](F& f) { return f.prefsPath(); }, [](F& f) { f.prefs().setInt("sounds", 1); },
     [](F& f) { return f.prefs().setString("userId", "0123456789abcdef0123456789abcdef"); },
     preferencesDamage},
    {"PlayState", [](F& f) { return playStateFile(f.engine); },
     [](F& f) {
         f.open("PlayScene");
         Weapon::selectedWeapon = 3;
         savePlayState(f.engine);
     },
     [](F& f) {
         Weapon::selectedWeapon = 7;
         f.frames(30);  // the pieces settle a little: new poses
         return savePlayState(f.engine);
     },
     playStateDamage},
    {"LevelBests", [](F& f) { return LevelBests::fileOf(f.engine); },
     [](F& f) {
         LevelBests::record(f.engine, LevelBests::builtInKey(1), {62.5f, 1});
         LevelBests::record(f.engine, LevelBests::builtInKey(2), {40, 0});
     },
     [](F& f) {
         return LevelBests::record(f.engine, LevelBests::builtInKey(1), {97, 3});
     },
     bestsDamage},
};

TEST_P(CrashConsistency, EveryCrashPointLeavesTheOldOrTheNewFile) {
    const SavedFile& saved = GetParam();
    saved.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path file = saved.file(*this);
    CrashSimulator simulator({file});
    ASSERT_TRUE(saved.save(*this)) << saved.name << " failed";
    const auto report = simulator.check(
        [&](const std::filesystem::path&, const Content& content) { return saved.damage(*this, content); });
    testing_support::expectCrashSafe(report, saved.name);
}

// The same saves with the fsync of the file dropped: the simulator sees each lose its bytes.
TEST_P(CrashConsistency, CatchesADroppedFileSync) {
    const SavedFile& saved = GetParam();
    saved.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    CrashSimulator simulator({saved.file(*this)});
    plantAtomicWriteFaultForTesting(AtomicWriteFault::NoFileSync);
    const bool ok = saved.save(*this);
    plantAtomicWriteFaultForTesting(AtomicWriteFault::None);
    ASSERT_TRUE(ok) << saved.name << " failed";
    const auto report = simulator.check(
        [&](const std::filesystem::path&, const Content& content) { return saved.damage(*this, content); });
    EXPECT_GT(report.faultyStates, 0u) << saved.name;
}

INSTANTIATE_TEST_SUITE_P(SavedFiles, CrashConsistency, ::testing::ValuesIn(kSavedFiles),
                         [](const ::testing::TestParamInfo<SavedFile>& row) { return row.param.name; });

}  // namespace
}  // namespace rubble::testing
