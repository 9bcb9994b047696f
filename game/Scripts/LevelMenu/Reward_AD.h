#pragma once
// The level menu's rewarded advert: an ad-gated level starts once its advert has been watched to the
// reward; when no advert can be shown, a red toast says so.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace rubble {

class RewardedAd;
struct AdError;
struct AdReward;

class Reward_AD : public Component {
    RUBBLE_COMPONENT(Reward_AD)
  public:
    ObjectRef sceneLoader;  // carries the SceneLoader that starts the level
    std::shared_ptr<RewardedAd> rewardedAd;
    int32_t loadLevelNumber = 0;
    bool toastShowing = false;
    Ref<Text> txt;  // the toast; its object is hidden while no toast shows

    // Click handler of an ad-gated level button.
    void showAd(int32_t levelToLoadAfter);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdFailedToShow(const AdError& error);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void loadRewardedAd();
    void showToast(const std::string& text, int duration);
    Routine showAdDelayed();
    Routine showToastCOR(std::string text, int duration);
    Routine fadeInAndOut(Ref<Text> targetText, bool fadeIn, float duration);
    bool fading_ = false;  // a fade of the toast is running
};

}  // namespace rubble
