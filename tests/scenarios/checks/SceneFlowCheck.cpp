/*
 * Follows one scripted run through its scene changes, judging it by the JSON dumps it left behind:
 * main menu, level menu, loading panel, play scene, restart, and back out through the level menu.
 * The checks take the dumps in the order of that path. The number of active pieces found when
 * level 3 first opens is kept and compared with the number after the restart.
 */
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

using scenario::shown;
using scenario::widget;

// An entry that is not a string compares unequal and adds nothing.
int count(const nlohmann::json& list, const std::string& text) {
    int n = 0;
    for (const auto& s : list) n += s == text;
    return n;
}

// A piece that is still listed but switched off is left out. The dump is const, so each object
// must already carry both keys.
int activePieces(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == "element" && o["active"] == true;
    return n;
}

}  // namespace

SCENARIO_CHECK(scene_flow) {
    // ASSERT leaves the check here, so the dumps of a failed run are not judged.
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto main = run.dump("main.json");
    EXPECT_EQ(main["scene"], "MainMenu");
    for (const char* b : {"playButton", "editorButton", "settingsButton", "onlineButton"})
        EXPECT_TRUE(shown(main, b)) << b;
    EXPECT_FALSE(shown(main, "LoadingScreen"));

    auto levels = run.dump("levels.json");
    EXPECT_EQ(levels["scene"], "LevelMenu");
    int buttons = 0;
    for (const auto& o : levels["objects"])
        if (o["tag"] == "FreeLevel" || o["tag"] == "AdLevel") ++buttons;
    EXPECT_GE(buttons, 12);
    EXPECT_EQ(scenario::object(levels, "Level3Button")["tag"], "FreeLevel");
    EXPECT_EQ(widget(levels, "Level3Button", "Image")["sprite"], "levels/Level3");

    // The click: the menu still shows, under the loading panel with an empty bar.
    auto loading = run.dump("loading.json");
    EXPECT_EQ(loading["scene"], "LevelMenu");
    EXPECT_TRUE(shown(loading, "LoadingScreen"));
    EXPECT_EQ(widget(loading, "loadingBar", "Slider")["value"], 0);
    EXPECT_EQ(loading["statics"]["SceneLoader.levelToLoad"], 3);
    EXPECT_EQ(count(loading["sounds"], "Menu"), 1);

    auto play = run.dump("play.json");
    EXPECT_EQ(play["scene"], "PlayScene");
    EXPECT_TRUE(shown(play, "Level3(Clone)"));
    const int pieces = activePieces(play);
    EXPECT_GT(pieces, 400);
    EXPECT_FALSE(shown(play, "LoadingScreen"));

    // Restart: the paused play scene goes on under the panel until the same level opens again.
    auto restarting = run.dump("restarting.json");
    EXPECT_EQ(restarting["scene"], "PlayScene");
    EXPECT_TRUE(shown(restarting, "LoadingScreen"));
    EXPECT_EQ(restarting["timeScale"], 1);
    auto restarted = run.dump("restarted.json");
    EXPECT_EQ(restarted["scene"], "PlayScene");
    EXPECT_FALSE(shown(restarted, "LoadingScreen"));
    EXPECT_EQ(restarted["statics"]["SceneLoader.levelToLoad"], 3);
    // An equal count shows that the restart neither lost pieces nor left the old ones beside the
    // new.
    EXPECT_EQ(activePieces(restarted), pieces);

    auto quit = run.dump("quit.json");
    EXPECT_EQ(quit["scene"], "LevelMenu");
    EXPECT_EQ(run.dump("back.json")["scene"], "MainMenu");
}
