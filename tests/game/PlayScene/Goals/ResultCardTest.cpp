// The result card's ways on: Next opens the next level without an advert after a built-in level and the
// next file of the data folder after a level file, and is hidden where there is none; Restart plays the same
// level again; the card closes with its own button and leaves the game as it was.
#include "game/Scripts/PlayScene/Goals/ResultCard.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

class ResultCardTest : public GameFixture {
  public:
    ResultCard& openCard() {
        EXPECT_TRUE(startGame(engine, "PlayScene"));
        frames(2);
        ResultCard* card = nullptr;  // hidden until a wreck settles
        for (GameObject* o : engine.allObjects())
            if (auto* c = o->getComponent<ResultCard>()) card = c;
        EXPECT_NE(card, nullptr);
        card->show(WreckTally{20, 20, 100, 80, 3}, {"Capsule"});
        return *card;
    }
    bool nextShown(ResultCard& card) { return card.nextButton && card.nextButton->activeSelf(); }
};

TEST_F(ResultCardTest, NextAfterABuiltInLevelSkipsTheAdvertsLevels) {
    const struct {
        int32_t level;
        int32_t next;
    } cases[] = {{1, 2}, {11, 13}, {23, 0}, {24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRoute::playBuiltIn(c.level);
        ResultCard& card = openCard();
        EXPECT_EQ(card.nextBuiltInLevel, c.next);
        EXPECT_EQ(nextShown(card), c.next != 0);
    }
    LevelRoute::playBuiltIn(1);
    openCard().nextLevel();
    EXPECT_EQ(SceneLoader::levelToLoad, 2);
    EXPECT_FALSE(LevelLoader::playSaved);
}

TEST_F(ResultCardTest, NextAfterALevelFileIsTheNextFileOfTheFolder) {
    const std::string level = "a_Rectangle(Clone)//0//0.5//0//0//0//0//1//1//1//b_Stone\n";
    writeDataFile("Bridge", level);
    writeDataFile("Castle", level);
    LevelRoute::playFile("Bridge");
    ResultCard& card = openCard();
    EXPECT_TRUE(nextShown(card));
    card.nextLevel();
    EXPECT_EQ(LevelLoader::levelFileName, "Castle");
    EXPECT_TRUE(LevelLoader::playSaved);

    LevelRoute::playFile("Castle");  // the last file: none after it
    EXPECT_FALSE(nextShown(openCard()));
    LevelRoute::playText("Shared", level, "9");  // a community level goes back to its list
    EXPECT_FALSE(nextShown(openCard()));
}

TEST_F(ResultCardTest, ClosesWithItsOwnButtonAndShowsTheWreck) {
    LevelRoute::playBuiltIn(3);
    ResultCard& card = openCard();
    EXPECT_TRUE(card.gameObject().activeSelf());
    EXPECT_EQ(card.starsText->text, "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85");
    EXPECT_EQ(card.shareText->text, "100 % knocked out \xC2\xB7 top 80 % down");
    EXPECT_EQ(card.weaponsText->text, "Weapons: Capsule");
    EXPECT_EQ(card.bestText->text, "Best: none yet");  // showing the card keeps nothing by itself
    card.closeCard();
    EXPECT_FALSE(card.gameObject().activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
}  // namespace rubble
