/*
 * Checks the state dumps written during two scenario runs about levels unlocked by an advert. The
 * first run goes from the level menu through its filter and the advert's countdown to the reward
 * and the opened level. In the second no advert can be shown, so the player gets a message and
 * stays in the menu. Both stop at once if the run itself failed, and then read the dumps in the
 * order of the player's steps.
 */
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

using scenario::shown;
using scenario::widget;

// Counts active objects only. Each dumped object must have both keys, since the dump is const and
// cannot supply a missing one.
int shownWithTag(const nlohmann::json& dump, const std::string& tag) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == tag && o["active"] == true;
    return n;
}

bool logged(const nlohmann::json& dump, const std::string& text) {
    // The whole text must match, not just a part of it.
    for (const auto& l : dump["log"])
        if (l["text"] == text) return true;
    return false;
}

}  // namespace

SCENARIO_CHECK(ad_levels) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto menu = run.dump("menu.json");
    EXPECT_EQ(menu["scene"], "LevelMenu");
    EXPECT_EQ(menu["statics"]["Ads_init.is_init"], true);
    EXPECT_TRUE(logged(menu, ">>>Ads enabled"));
    // Both kinds must be on show first, or the filter checks below could pass on an empty menu.
    EXPECT_GT(shownWithTag(menu, "FreeLevel"), 0);
    EXPECT_GT(shownWithTag(menu, "AdLevel"), 0);

    auto filtered = run.dump("filtered.json");
    EXPECT_EQ(shownWithTag(filtered, "FreeLevel"), 0);
    EXPECT_EQ(shownWithTag(filtered, "AdLevel"), shownWithTag(menu, "AdLevel"));
    EXPECT_EQ(widget(filtered, "changeFilter", "Image")["sprite"], "filterAdLevels");

    auto advert = run.dump("advert.json");
    EXPECT_TRUE(shown(advert, "HouseAdvert"));
    EXPECT_EQ(widget(advert, "advertCountdown", "Text")["text"], "Reward in 5");
    // No level is chosen while the countdown runs; 12 appears only in the dump taken after the
    // reward.
    EXPECT_EQ(advert["statics"]["SceneLoader.levelToLoad"], 0);

    auto rewarded = run.dump("rewarded.json");
    EXPECT_FALSE(shown(rewarded, "HouseAdvert"));
    EXPECT_EQ(rewarded["statics"]["SceneLoader.levelToLoad"], 12);

    auto play = run.dump("play.json");
    EXPECT_EQ(play["scene"], "PlayScene");
    EXPECT_TRUE(shown(play, "Level12(Clone)"));
}

SCENARIO_CHECK(ad_levels_none) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto toast = run.dump("toast.json");
    EXPECT_EQ(toast["scene"], "LevelMenu");
    EXPECT_TRUE(shown(toast, "txt"));
    auto text = widget(toast, "txt", "Text");
    EXPECT_EQ(text["text"], "AD failed to load");
    EXPECT_EQ(text["color"][0], 1);
    EXPECT_EQ(text["color"][1], 0);
    EXPECT_FALSE(shown(toast, "HouseAdvert"));

    auto after = run.dump("after.json");
    EXPECT_EQ(after["scene"], "LevelMenu");
    EXPECT_FALSE(shown(after, "txt"));
    // The failed advert must not unlock anything, so the level to load is still 0 once the message
    // has gone.
    EXPECT_EQ(after["statics"]["SceneLoader.levelToLoad"], 0);
}
