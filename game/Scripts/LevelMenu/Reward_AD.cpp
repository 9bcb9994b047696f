/*
 * Keeps one rewarded ad, shows it on request and opens the requested level when the reward is
 * reported. If the ad is not loaded yet, a new load is requested and showing is tried once more
 * after a short wait. Failures end in a toast run by coroutines: one flag keeps a second toast
 * from starting, the other tells the toast when its fade has finished.
 */
#include "game/Scripts/LevelMenu/Reward_AD.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/Advertising.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

namespace {

constexpr Color kToastRed{1, 0, 0, 1};

}  // namespace

void Reward_AD::Start() {
    AdvertisingService* ads = Advertising::find(engine());
    // Without an ad service rewardedAd stays unset, and a later showAd ends in the failure toast.
    if (!ads) return;
    rewardedAd = ads->createRewarded(ads->units.rewarded);
    rewardedAd->OnAdFailedToShow.addListener(
        listenWhileAlive(this, &Reward_AD::HandleRewardedAdFailedToShow));
    rewardedAd->OnUserEarnedReward.addListener(listenWhileAlive(this, &Reward_AD::HandleUserEarnedReward));
    loadRewardedAd();
}

void Reward_AD::loadRewardedAd() {
    if (rewardedAd) rewardedAd->loadAd(AdRequest::makeDefault());
}

void Reward_AD::showAd(int32_t levelToLoadAfter) {
    // Kept in a field because the reward handler is not given a level; a second request before the
    // reward replaces it.
    loadLevelNumber = levelToLoadAfter;
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    loadRewardedAd();
    startCoroutine(showAdDelayed());
}

Routine Reward_AD::showAdDelayed() {
    co_await WaitForSeconds{0.3};
    if (rewardedAd && rewardedAd->isLoaded())
        rewardedAd->show();
    else
        showToast("AD failed to load", 1);
}

void Reward_AD::HandleUserEarnedReward(const AdReward&) {
    SceneLoader* loader = sceneLoader ? sceneLoader->getComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine().log().error("Reward_AD: no SceneLoader on its sceneLoader");
        return;
    }
    loader->loadLevel(loadLevelNumber);
}

void Reward_AD::HandleRewardedAdFailedToShow(const AdError&) {
    showToast("AD failed to load", 1);
}

void Reward_AD::showToast(const std::string& text, int duration) {
    if (toastShowing || !txt) return;  // one toast at a time: the later one is dropped
    txt->gameObject().setActive(true);
    startCoroutine(showToastCOR(text, duration));
}

Routine Reward_AD::showToastCOR(std::string text, int duration) {
    toastShowing = true;
    const Color restore = kToastRed;
    if (txt) txt->text = text;
    startCoroutine(fadeInAndOut(txt, true, 0.5f));
    // The fade has to set fading_ before this is first tested, or the wait ends at once.
    co_await WaitUntil{[this] { return !fading_; }};
    float held = 0;
    while (held < float(duration)) {
        held += engine().time().deltaTime;
        co_await NextFrame{};
    }
    startCoroutine(fadeInAndOut(txt, false, 0.1f));
    co_await WaitUntil{[this] { return !fading_; }};
    if (txt) {
        // The fade-out leaves the text transparent, so the opaque colour is put back before hiding
        // it.
        txt->color = restore;
        txt->gameObject().setActive(false);
    }
    toastShowing = false;
}

Routine Reward_AD::fadeInAndOut(Ref<Text> targetText, bool fadeIn, float duration) {
    fading_ = true;
    const float start = fadeIn ? 0.0f : 1.0f, end = fadeIn ? 1.0f : 0.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime;
        // If the text is gone the loop still runs its time and clears fading_, so that the waiting
        // toast can finish.
        if (targetText) {
            // The last step usually overshoots: 0.48 s plus a 0.05 s frame over 0.5 s gives 1.06,
            // which the clamp turns into 1, so alpha ends exactly on its target.
            const float alpha = start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (end - start);
            targetText->color = Color(kToastRed.x, kToastRed.y, kToastRed.z, alpha);
        }
        co_await NextFrame{};
    }
    fading_ = false;
}

void Reward_AD::dumpFields(nlohmann::json& out) const {
    out["loadLevelNumber"] = loadLevelNumber;
    out["toastShowing"] = toastShowing;
}

}  // namespace rubble
