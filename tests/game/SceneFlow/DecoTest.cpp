// The main menu's decoration: the scene's picture for the first second, then a random one of twenty
// every second.
#include <gtest/gtest.h>

#include <set>

#include "game/Scripts/MainMenu/Deco.h"
#include "game/scenes/Scenes.h"
#include "tests/game/SceneFlow/SceneFlowFixture.h"

namespace rubble::testing {
namespace {

using DecoTest = SceneFlowFixture;

TEST_F(DecoTest, FirstChangeComesAfterOneSecondThenEverySecond) {
    open("MainMenu");
    Image* preview = engine.find("imPreview")->getComponent<Image>();
    preview->sprite = "as the scene has it";
    frames(58);  // just under a second of game time
    EXPECT_EQ(preview->sprite, "as the scene has it");
    frames(3);
    std::set<std::string> twenty;
    for (int k = 1; k <= 20; ++k) twenty.insert(decoPicture(k));
    EXPECT_EQ(twenty.count(preview->sprite), 1u) << preview->sprite;

    // Each following second draws again, among all twenty (k = 1 and k = 20 included).
    std::set<std::string> seen;
    for (int s = 0; s < 200; ++s) {
        seconds(1);
        ASSERT_EQ(twenty.count(preview->sprite), 1u) << preview->sprite;
        seen.insert(preview->sprite);
    }
    EXPECT_EQ(seen, twenty);

    // Paused game time stops it.
    engine.time().timeScale = 0;
    const std::string still = preview->sprite;
    seconds(5);
    EXPECT_EQ(preview->sprite, still);
}

}  // namespace
}  // namespace rubble::testing
