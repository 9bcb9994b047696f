/*
 * Moves the game between scenes, behind a loading screen where one is set, and shows an
 * interstitial advert when a level is left. The public entry points mostly go through loadScene,
 * which either loads directly or hands over to the loadSoft coroutine. The advert is requested in
 * Start, because Show_AD shows only one that has already loaded; its close handler destroys it.
 */
#include "game/Scripts/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/Advertising.h"
#include "game/Scripts/Ads_init.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

int32_t SceneLoader::levelToLoad = 0;

namespace {

void destroyClosedAd(InterstitialAd& ad) {
    ad.destroy();
    Engine::current().log().info(">>>Destroying interstial AD");
}

}  // namespace

void SceneLoader::Start() {
    engine().scenes().backgroundLoadingPriority = ThreadPriority::High;
    if (LoadingScreen) LoadingScreen->setActive(false);
    if (Ads_init::is_init) {
        Load_AD();
        engine().log().info(">>>Ads enabled");
    }
}

// Sets the route before the load begins; reload requests the same scene without touching the
// route.
void SceneLoader::loadLevel(int32_t newLevel) {
    LevelRoute::playBuiltIn(newLevel);
    SoundPlayer::playSound("Menu");
    loadScene("PlayScene");
}

void SceneLoader::reload() {
    SoundPlayer::playSound("Menu");
    loadScene("PlayScene");
}

// A saved level that has levelText returns to CommunityLevels, a saved one without it or an editor
// map to EditorMenu, and the rest to LevelMenu.
void SceneLoader::quitLevel() {
    if (LevelLoader::playSaved && LevelLoader::levelText)
        loadScene("CommunityLevels");
    else
        loadScene(LevelLoader::playSaved || TryMap::isEditorMap ? "EditorMenu" : "LevelMenu");
    Show_AD();
}

// Goes straight to the engine, so loadSoft's loading bar and time scale reset take no part.
void SceneLoader::changeScene(const std::string& sceneName) {
    engine().scenes().loadScene(sceneName);
}

void SceneLoader::loadEditor() {
    engine().scenes().loadScene("EditorMenu");
}

void SceneLoader::loadLevel_TestEditor() {
    SoundPlayer::playSound("Menu");
    loadScene("PlayScene");
}

void SceneLoader::loadScene(const std::string& sceneName) {
    if (!LoadingScreen || !loadingBar) {
        engine().scenes().loadScene(sceneName);
        return;
    }
    LoadingScreen->setActive(true);
    startCoroutine(loadSoft(sceneName));
}

// Takes the name by value: the coroutine outlives the call that started it, and a reference could
// dangle after the first wait.
Routine SceneLoader::loadSoft(std::string sceneName) {
    // Before the wait below, which counts game time: the pause menu stops the game with a time scale of 0.
    engine().time().timeScale = 1;
    loadOperation = engine().scenes().loadSceneAsync(sceneName);
    // Keeps the new scene from taking over before the loop below has filled the bar.
    loadOperation->allowSceneActivation = false;
    if (loadingBar) loadingBar->setValue(0);
    co_await WaitForSeconds{0.3};
    while (true) {
        // Held back, the load stops at 0.9 once the scene is ready: that is a full bar.
        const float progress = loadOperation->progress;
        // A progress of 0.45 shows as half a bar.
        if (loadingBar) loadingBar->setValue(std::clamp(progress / 0.9f, 0.0f, 1.0f));
        if (progress >= 0.9f) {
            if (loadingBar) loadingBar->setValue(1);
            loadOperation->allowSceneActivation = true;
            co_return;
        }
        co_await NextFrame{};
    }
}

void SceneLoader::Load_AD() {
    AdvertisingService* ads = Advertising::find(engine());
    if (!ads) return;
    interstitial = ads->createInterstitial(ads->units.interstitial);
    // The advert shown on leaving a level closes over the next scene, when this loader is gone: the
    // handler needs only the advert and the log, so it runs then too.
    Ref<SceneLoader> self(this);
    // The listener is held by the advert itself, so a shared pointer captured here would keep the
    // advert alive through its own handler.
    std::weak_ptr<InterstitialAd> advert = interstitial;
    interstitial->OnAdClosed.addListener([self, advert] {
        if (self)
            self->HandleOnAdClosed();
        else if (auto ad = advert.lock())
            destroyClosedAd(*ad);
    });
    interstitial->loadAd(AdRequest::makeDefault());
    engine().log().info(">>>Loading interstial ad");
}

void SceneLoader::Show_AD() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        engine().log().info(">>>Showing interstial AD");
    }
}

void SceneLoader::HandleOnAdClosed() {
    if (interstitial) destroyClosedAd(*interstitial);
}

// loadOperation is written as null until loadSoft has started a load; a direct load leaves it
// unset.
void SceneLoader::dumpFields(nlohmann::json& out) const {
    out["loadOperation"] = loadOperation ? nlohmann::json{{"sceneName", loadOperation->sceneName},
                                                          {"progress", loadOperation->progress},
                                                          {"isDone", loadOperation->isDone}}
                                         : nlohmann::json();
    out["interstitial"] = bool(interstitial);
}

}  // namespace rubble
