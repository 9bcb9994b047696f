// The house adverts: loading on the game clock, the modes, the interstitial's close after 3 s and the
// rewarded advert's 5 s count, and the scene loader's interstitial on leaving a level.
#include <gtest/gtest.h>

#include "game/Scripts/Ads_init.h"
#include "game/ads/HouseAdverts.h"
#include "tests/game/SceneFlow/SceneFlowFixture.h"

namespace rubble::testing {
namespace {

class HouseAdvertsTest : public SceneFlowFixture {
  public:
    HouseAdverts& ads(HouseAdverts::Mode mode) { return installHouseAdverts(engine, mode); }
    void closeAdvert() {
        if (Button* b = button("closeAdvert")) b->click();
    }
};

TEST_F(HouseAdvertsTest, LoadsTakeAMomentAndEachModeFillsOrNot) {
    // Whether a loaded advert is reported, and what showing a rewarded one then does, in each mode.
    struct Case {
        HouseAdverts::Mode mode;
        bool loads;
        bool shows;
    };
    for (Case c : {Case{HouseAdverts::Mode::Fill, true, true}, Case{HouseAdverts::Mode::None, false, false},
                   Case{HouseAdverts::Mode::Fail, true, false}}) {
        open("MainMenu");
        HouseAdverts& service = ads(c.mode);
        auto rewarded = service.createRewarded(service.units.rewarded);
        int failures = 0;
        rewarded->OnAdFailedToShow.addListener([&failures](const AdError&) { ++failures; });
        rewarded->loadAd(AdRequest::makeDefault());
        EXPECT_FALSE(rewarded->isLoaded());  // never at once
        seconds(0.3);
        EXPECT_EQ(rewarded->isLoaded(), c.loads) << int(c.mode);
        rewarded->show();
        frames(2);
        EXPECT_EQ(service.showing(), c.shows) << int(c.mode);
        EXPECT_EQ(engine.find("HouseAdvert") != nullptr, c.shows);
        EXPECT_EQ(failures, c.shows ? 0 : 1) << int(c.mode);
        service.closeShowing();
        frames(1);
    }
}

TEST_F(HouseAdvertsTest, RewardedAdvertRewardsAfterItsCountOnlyWhenWatchedToTheEnd) {
    open("MainMenu");
    HouseAdverts& service = ads(HouseAdverts::Mode::Fill);
    auto rewarded = service.createRewarded(service.units.rewarded);
    int rewards = 0;
    rewarded->OnUserEarnedReward.addListener([&rewards](const AdReward&) { ++rewards; });

    // Watched: the reward comes when the 5 s end, once, and the panel goes.
    rewarded->loadAd(AdRequest::makeDefault());
    seconds(0.3);
    rewarded->show();
    EXPECT_FALSE(rewarded->isLoaded());  // a shown advert needs a new load
    seconds(4.8);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(service.showing());
    seconds(0.4);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(service.showing());
    frames(1);
    EXPECT_EQ(engine.find("HouseAdvert"), nullptr);

    // Closed early: no reward.
    rewarded->loadAd(AdRequest::makeDefault());
    seconds(0.3);
    rewarded->show();
    seconds(2);
    closeAdvert();
    seconds(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(service.showing());
}

TEST_F(HouseAdvertsTest, UnknownUnitNeverFills) {
    open("MainMenu");
    HouseAdverts& service = ads(HouseAdverts::Mode::Fill);
    auto advert = service.createInterstitial("someone-elses-unit");
    advert->loadAd(AdRequest::makeDefault());
    seconds(1);
    EXPECT_FALSE(advert->isLoaded());
    EXPECT_TRUE(engine.log().contains(">>>House adverts have no unit 'someone-elses-unit'"));
}

TEST_F(HouseAdvertsTest, QuitWithALoadedInterstitialShowsItOverTheMenuUntilClosed) {
    Ads_init::is_init = true;
    SceneLoader::levelToLoad = 1;
    open("PlayScene");
    frames(1);
    EXPECT_TRUE(engine.log().contains(">>>Ads enabled"));
    EXPECT_TRUE(engine.log().contains(">>>Loading interstial ad"));
    seconds(0.5);
    ASSERT_TRUE(loader()->interstitial && loader()->interstitial->isLoaded());

    loader()->quitLevel();
    EXPECT_TRUE(engine.log().contains(">>>Showing interstial AD"));
    ASSERT_TRUE(runUntilScene("LevelMenu"));
    frames(1);
    // The advert stays over the new menu; it cannot be closed before 3 s.
    ASSERT_NE(engine.find("HouseAdvert"), nullptr);
    closeAdvert();
    frames(1);
    EXPECT_NE(engine.find("HouseAdvert"), nullptr);
    EXPECT_FALSE(engine.log().contains(">>>Destroying interstial AD"));
    seconds(3);
    closeAdvert();
    frames(1);
    EXPECT_EQ(engine.find("HouseAdvert"), nullptr);
    EXPECT_EQ(engine.log().count(">>>Destroying interstial AD"), 1u);
    // The menu's own loader asked for the next advert when it started.
    EXPECT_EQ(engine.log().count(">>>Loading interstial ad"), 2u);
}

TEST_F(HouseAdvertsTest, NoAdvertWithoutInitialisationOrWithoutFill) {
    // Not initialised: no scene asks for an advert, and quitting simply goes.
    SceneLoader::levelToLoad = 1;
    open("PlayScene");
    frames(30);
    EXPECT_FALSE(loader()->interstitial);
    loader()->quitLevel();
    EXPECT_TRUE(runUntilScene("LevelMenu"));
    EXPECT_FALSE(engine.log().contains(">>>Showing interstial AD"));

    // Initialised but never filled: the same.
    Ads_init::is_init = true;
    ads(HouseAdverts::Mode::None);
    open("PlayScene");
    frames(30);
    loader()->quitLevel();
    EXPECT_TRUE(runUntilScene("LevelMenu"));
    EXPECT_FALSE(engine.log().contains(">>>Showing interstial AD"));
    EXPECT_EQ(engine.find("HouseAdvert"), nullptr);
}

}  // namespace
}  // namespace rubble::testing
