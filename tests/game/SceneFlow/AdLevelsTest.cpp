// The ad-gated levels: the rewarded advert before the level, the toast when none can be shown, the
// filter button, and the advertising start-up in the first scene.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ads_init.h"
#include "game/Scripts/LevelMenu/ButtonFilter.h"
#include "game/Scripts/LevelMenu/Reward_AD.h"
#include "game/ads/HouseAdverts.h"
#include "game/scenes/Scenes.h"
#include "tests/game/SceneFlow/SceneFlowFixture.h"

namespace rubble::testing {
namespace {

class AdLevelsTest : public SceneFlowFixture {
  public:
    void openLevelMenu(HouseAdverts::Mode mode) {
        installHouseAdverts(engine, mode);
        open("LevelMenu");
    }
    GameObject* toastObject() {
        for (GameObject* o : engine.allObjects())
            if (o->name() == "txt") return o;
        return nullptr;
    }
    bool toastShown() { return toastObject() && toastObject()->activeInHierarchy(); }
    Color toastColor() { return toastObject()->getComponent<Text>()->color; }
    bool advertShown() { return engine.find("HouseAdvert") != nullptr; }
};

TEST_F(AdLevelsTest, AdGatedLevelStartsAfterTheRewardOfALoadedAdvert) {
    ASSERT_TRUE(isAdGatedLevel(12));
    openLevelMenu(HouseAdverts::Mode::Fill);
    seconds(0.3);  // the menu's rewarded advert has loaded
    EXPECT_EQ(engine.find("Level12Button")->tag(), "AdLevel");
    click("Level12Button");
    frames(1);
    EXPECT_TRUE(advertShown());
    seconds(4.5);
    EXPECT_EQ(SceneLoader::levelToLoad, 0);  // not before the reward
    seconds(0.7);
    EXPECT_EQ(SceneLoader::levelToLoad, 12);
    EXPECT_EQ(soundCount("Menu"), 1);
    ASSERT_TRUE(runUntilScene("PlayScene"));
    frames(1);
    EXPECT_NE(engine.find("Level12(Clone)"), nullptr);
}

TEST_F(AdLevelsTest, ClickBeforeTheAdvertLoadedReloadsAndShowsItALittleLater) {
    openLevelMenu(HouseAdverts::Mode::Fill);
    frames(1);  // the menu's advert is still loading
    click("Level12Button");
    seconds(0.25);
    EXPECT_FALSE(advertShown());
    seconds(0.1);
    EXPECT_TRUE(advertShown());
    EXPECT_FALSE(toastShown());
}

TEST_F(AdLevelsTest, WithoutAdvertTheRedToastFadesInHoldsAndFadesOut) {
    openLevelMenu(HouseAdverts::Mode::None);
    frames(1);
    toastObject()->getComponent<Text>()->color = Color(0, 1, 0, 1);  // whatever the scene gave it
    click("Level12Button");
    const double clicked = engine.time().time;
    // What the toast shows at times after the click: hidden until 0.3 s, fading in for 0.5 s, held 1 s,
    // fading out for 0.1 s, then hidden again.
    struct Case {
        double at;
        bool shown;
        float minAlpha, maxAlpha;
    };
    for (Case c : {Case{0.28, false, 0, 1}, Case{0.34, true, 0.0f, 0.15f}, Case{0.55, true, 0.4f, 0.6f},
                   Case{0.85, true, 1, 1}, Case{1.75, true, 1, 1}, Case{1.86, true, 0.0f, 0.9f},
                   Case{1.98, false, 0, 1}}) {
        while (engine.time().time - clicked < c.at) frames(1);
        EXPECT_EQ(toastShown(), c.shown) << c.at;
        if (!c.shown) continue;
        EXPECT_EQ(toastObject()->getComponent<Text>()->text, "AD failed to load");
        const Color color = toastColor();
        EXPECT_EQ(Vec3(color.x, color.y, color.z), Vec3(1, 0, 0)) << c.at;
        EXPECT_GE(color.w, c.minAlpha) << c.at;
        EXPECT_LE(color.w, c.maxAlpha) << c.at;
    }
    EXPECT_EQ(toastColor(), Color(1, 0, 0, 1));  // restored when it went
    EXPECT_EQ(scene(), "LevelMenu");
    EXPECT_EQ(SceneLoader::levelToLoad, 0);
}

TEST_F(AdLevelsTest, TwoFailuresInARowShowOneToast) {
    openLevelMenu(HouseAdverts::Mode::None);
    frames(1);
    click("Level12Button");
    const double clicked = engine.time().time;
    seconds(0.1);
    click("Level12Button");
    // The second failure comes while the first toast fades in: it is dropped, so the fade runs on
    // undisturbed (a second toast would start its own fade from nothing) and the toast shows once.
    int appearances = 0;
    bool was = false;
    float lastAlpha = 0;
    while (engine.time().time - clicked < 3) {
        frames(1);
        const bool shown = toastShown();
        appearances += shown && !was;
        was = shown;
        const double t = engine.time().time - clicked;
        if (shown && t < 0.85) {
            EXPECT_GE(toastColor().w, lastAlpha) << t;
            lastAlpha = toastColor().w;
        }
    }
    EXPECT_EQ(lastAlpha, 1);
    EXPECT_EQ(appearances, 1);
}

TEST_F(AdLevelsTest, AdvertThatFailsToShowGivesTheToast) {
    openLevelMenu(HouseAdverts::Mode::Fail);
    seconds(0.3);
    click("Level12Button");
    frames(2);
    EXPECT_FALSE(advertShown());
    EXPECT_TRUE(toastShown());
}

TEST_F(AdLevelsTest, ClosingTheRewardedAdvertEarlyStartsNothing) {
    openLevelMenu(HouseAdverts::Mode::Fill);
    seconds(0.3);
    click("Level12Button");
    seconds(2);
    click("closeAdvert");
    seconds(6);
    EXPECT_FALSE(advertShown());
    EXPECT_EQ(scene(), "LevelMenu");
    EXPECT_EQ(SceneLoader::levelToLoad, 0);
    EXPECT_FALSE(loadingShown());
}

TEST_F(AdLevelsTest, FilterShowsAdLevelsThenFreeLevels) {
    openLevelMenu(HouseAdverts::Mode::Fill);
    frames(1);
    const std::size_t ad = engine.countWithTag("AdLevel"), free = engine.countWithTag("FreeLevel");
    ASSERT_GT(ad, 0u);
    ASSERT_GT(free, 0u);
    auto picture = [this] { return engine.find("changeFilter")->getComponent<Image>()->sprite; };
    auto placeOf = [this](const char* button) {
        return engine.find(button)->getComponent<RectTransform>()->anchoredPosition;
    };
    const Vec2 firstCell = placeOf("Level1Button");
    click("changeFilter");
    EXPECT_EQ(engine.countWithTag("AdLevel"), ad);
    EXPECT_EQ(engine.countWithTag("FreeLevel"), 0u);
    EXPECT_EQ(picture(), "filterAdLevels");
    frames(1);  // the grid closes the gaps: the first ad-gated level takes the first cell
    EXPECT_EQ(placeOf("Level12Button"), firstCell);
    click("changeFilter");
    EXPECT_EQ(engine.countWithTag("AdLevel"), 0u);
    EXPECT_EQ(engine.countWithTag("FreeLevel"), free);
    EXPECT_EQ(picture(), "filterFreeLevels");
    frames(1);
    EXPECT_EQ(placeOf("Level1Button"), firstCell);
}

// An advertising service that only counts its start-ups.
struct CountingService : AdvertisingService {
    int starts = 0;
    std::function<void(const AdInitializationStatus&)> report;
    void initialize(std::function<void(const AdInitializationStatus&)> done) override {
        ++starts;
        report = std::move(done);
    }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override { return nullptr; }
    std::shared_ptr<RewardedAd> createRewarded(const std::string&) override { return nullptr; }
    void update(Engine&) override {}
};

TEST_F(AdLevelsTest, StartUpSceneStartsTheServiceOnce) {
    auto owned = std::make_unique<CountingService>();
    CountingService& service = *owned;
    Advertising::install(engine, std::move(owned));
    open("Startup");
    EXPECT_EQ(engine.time().sleepTimeout, -1);
    ASSERT_EQ(service.starts, 1);
    EXPECT_FALSE(Ads_init::is_init);  // until the service reports
    AdInitializationStatus status;
    status.adapters.push_back({"Network", true, "ready"});
    service.report(status);
    EXPECT_TRUE(Ads_init::is_init);
    EXPECT_TRUE(engine.log().contains("Network: ready (ready)"));
    EXPECT_TRUE(engine.log().contains(">>> Ads init successfuly"));
    open("Startup");  // a second visit
    frames(1);
    EXPECT_EQ(service.starts, 1);
}

}  // namespace
}  // namespace rubble::testing
