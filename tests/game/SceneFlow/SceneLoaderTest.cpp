// The scene loader: starting, restarting and leaving levels behind the loading panel, and its bar.
#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/core/ScenePreparation.h"
#include "engine/services/HttpService.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/ads/HouseAdverts.h"
#include "game/scenes/widgets/Widgets.h"
#include "tests/game/SceneFlow/SceneFlowFixture.h"

namespace rubble::testing {
namespace {

using SceneLoaderTest = SceneFlowFixture;

TEST_F(SceneLoaderTest, LevelSevenButtonStartsItBehindTheLoadingPanel) {
    open("LevelMenu");
    LevelLoader::playSaved = true;
    TryMap::isEditorMap = true;
    frames(1);
    EXPECT_FALSE(loadingShown());
    click("Level7Button");
    EXPECT_EQ(soundCount("Menu"), 1);
    EXPECT_EQ(SceneLoader::levelToLoad, 7);
    EXPECT_FALSE(LevelLoader::playSaved);
    EXPECT_FALSE(TryMap::isEditorMap);
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(scene(), "LevelMenu");  // the menu goes on while the level loads

    ASSERT_TRUE(runUntilScene("PlayScene"));
    frames(2);
    EXPECT_NE(engine.find("Level7(Clone)"), nullptr);
    EXPECT_GT(engine.countWithTag("element"), 100u);
    EXPECT_FALSE(loadingShown());  // the play scene's own panel starts hidden
}

TEST_F(SceneLoaderTest, BackgroundBuiltLevelMatchesOneBuiltAtOnce) {
    open("LevelMenu");
    ASSERT_FALSE(engine.resources().isTemplateBuilt("Level3"));
    click("Level3Button");
    // The level's template is built over several frames while the menu still runs.
    int framesInMenu = 0;
    while (scene() == "LevelMenu" && framesInMenu < 300) frames(1), ++framesInMenu;
    EXPECT_GT(framesInMenu, 18);  // the 0.3 s wait, then the rest of the work
    ASSERT_EQ(scene(), "PlayScene");
    GameObject* prepared = engine.resources().loadTemplate("Level3");
    ASSERT_NE(prepared, nullptr);

    Engine other;  // current while it lives
    installStandardSystems(other);
    HttpService::install(other, HttpSettings{});
    installHouseAdverts(other, HouseAdverts::Mode::Fill);
    registerGame(other);
    GameObject* atOnce = other.resources().loadTemplate("Level3");
    ASSERT_NE(atOnce, nullptr);
    ASSERT_EQ(prepared->children().size(), atOnce->children().size());
    for (std::size_t i = 0; i < atOnce->children().size(); ++i) {
        const GameObject& a = *prepared->children()[i];
        const GameObject& b = *atOnce->children()[i];
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
        EXPECT_EQ(a.transform().localScale(), b.transform().localScale());
    }
}

// A scene whose preparation reports the fractions a test chooses.
struct ScriptedPreparation : ScenePreparation {
    float* fraction;
    explicit ScriptedPreparation(float* f) : fraction(f) {}
    float step(Engine&) override { return *fraction; }
};

TEST_F(SceneLoaderTest, BarShowsProgressOverNineTenthsAndActivatesWhenFull) {
    float fraction = 0;
    engine.scenes().registerScene(
        "PlayScene", [](Engine& e) { e.createObject("Arrived"); },
        [&fraction](Engine&) { return std::make_unique<ScriptedPreparation>(&fraction); });
    open("MainMenu");
    frames(1);
    loader()->reload();
    seconds(0.35);
    EXPECT_EQ(bar(), 0);
    struct Case {
        float work;      // share of the preparation done
        float progress;  // what the load reports
        float bar;
    };
    for (Case c : {Case{0.5f, 0.45f, 0.5f}, Case{0.25f, 0.45f, 0.5f}, Case{0.8f, 0.72f, 0.8f}}) {
        fraction = c.work;
        frames(2);  // the bar shows in the frame after the work
        EXPECT_NEAR(loader()->loadOperation->progress, c.progress, 1e-6) << c.work;
        EXPECT_NEAR(bar(), c.bar, 1e-6) << c.work;  // progress never goes back
        EXPECT_FALSE(loader()->loadOperation->allowSceneActivation);
    }
    // The full bar and the activation come in one frame, and the scene switches at its end.
    std::vector<float> shown;
    loader()->loadingBar->onValueChanged.addListener([&shown](float v) { shown.push_back(v); });
    std::shared_ptr<SceneLoadOperation> operation = loader()->loadOperation;
    fraction = 1;
    frames(2);
    EXPECT_EQ(shown, std::vector<float>({1.0f}));
    EXPECT_TRUE(operation->allowSceneActivation);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(scene(), "PlayScene");
    EXPECT_NE(engine.find("Arrived"), nullptr);
}

TEST_F(SceneLoaderTest, QuitWhilePausedStillCompletes) {
    SceneLoader::levelToLoad = 1;
    open("PlayScene");
    frames(2);
    click("openMenu");
    ASSERT_EQ(engine.time().timeScale, 0);
    const long menuSounds = soundCount("Menu");
    click("quitLevel");
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(runUntilScene("LevelMenu"));
    EXPECT_EQ(soundCount("Menu"), menuSounds);  // quitting raises no sound
}

TEST_F(SceneLoaderTest, QuitGoesBackToTheMenuTheLevelCameFrom) {
    // Which menu quitting the play scene leads to, by the cross-scene values the level was opened with.
    struct Case {
        bool playSaved, isEditorMap;
        const char* destination;
    };
    for (Case c : {Case{false, false, "LevelMenu"}, Case{true, false, "EditorMenu"},
                   Case{false, true, "EditorMenu"}}) {
        SceneLoader::levelToLoad = 2;
        LevelLoader::playSaved = c.playSaved;
        TryMap::isEditorMap = c.isEditorMap;
        LevelLoader::levelFileName =
            "absent.txt";  // a file level that fails to load still lets the player leave
        open("PlayScene");
        frames(1);
        loader()->quitLevel();
        EXPECT_TRUE(runUntilScene(c.destination))
            << c.destination << " from " << c.playSaved << c.isEditorMap;
    }
}

TEST_F(SceneLoaderTest, RestartAfterAnEditorTestStaysAnEditorTest) {
    writeDataFile("tower.txt", "a_Rectangle//0//0.5//0//0//0//0//1//1//1//a_Wood\n");
    TryMap::isEditorMap = true;
    LevelLoader::levelFileName = "tower.txt";
    engine.scenes().registerScene("Bare",
                                  [](Engine& e) { e.createObject("Loader").addComponent<SceneLoader>(); });
    open("Bare");  // any scene with a loader: what the editor's test play calls
    frames(1);
    loader()->loadLevel_TestEditor();
    EXPECT_EQ(soundCount("Menu"), 1);
    ASSERT_TRUE(runUntilScene("PlayScene"));
    frames(1);
    EXPECT_EQ(engine.countWithTag("element"), 1u);

    click("openMenu");
    const long menuSounds = soundCount("Menu");
    click("reload");
    EXPECT_EQ(soundCount("Menu"), menuSounds + 1);
    const int loads = engine.scenes().loadCount("PlayScene");
    for (int i = 0; i < 300 && engine.scenes().loadCount("PlayScene") == loads; ++i) frames(1);
    ASSERT_EQ(engine.scenes().loadCount("PlayScene"), loads + 1);
    frames(1);
    EXPECT_TRUE(TryMap::isEditorMap);
    EXPECT_EQ(engine.countWithTag("element"), 1u);  // the same test level, not a built-in one
    EXPECT_EQ(engine.find("Level0(Clone)"), nullptr);
    loader()->quitLevel();
    EXPECT_TRUE(runUntilScene("EditorMenu"));
}

TEST_F(SceneLoaderTest, LoaderWithoutLoadingPanelSwitchesAtOnce) {
    engine.scenes().registerScene("Bare",
                                  [](Engine& e) { e.createObject("Loader").addComponent<SceneLoader>(); });
    open("Bare");
    frames(1);
    loader()->loadLevel(2);
    frames(1);  // the switch happens at the end of this frame: no wait, no panel
    EXPECT_EQ(scene(), "PlayScene");
    EXPECT_EQ(SceneLoader::levelToLoad, 2);
}

TEST_F(SceneLoaderTest, EveryMenuLeadsBackToTheMainMenu) {
    // Every menu's "backButton" (the editor leaves through its quit panel, to the editor menu).
    for (const char* menu : {"LevelMenu", "EditorMenu", "SettingsMenu", "OnlineMenu"}) {
        open(menu);
        frames(1);
        click("backButton");
        frames(1);
        EXPECT_EQ(scene(), "MainMenu") << menu;
    }
    // And the main menu leads to each of them by name.
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"playButton", "LevelMenu"}, Case{"editorButton", "EditorMenu"},
                   Case{"settingsButton", "SettingsMenu"}, Case{"onlineButton", "OnlineMenu"}}) {
        open("MainMenu");
        frames(1);
        click(c.button);
        frames(1);
        EXPECT_EQ(scene(), c.scene) << c.button;
    }
}

}  // namespace
}  // namespace rubble::testing
