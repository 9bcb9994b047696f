#pragma once
// The card that sums a wreck up once it has settled: the share knocked out with its stars, the level's
// best, the weapons used, and the ways on: Replay, Photo, Restart and Next level. It lies over part of the
// screen only, so taps beside it still reach the game, and it closes with its own button or any of the
// others.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Goals/WreckScore.h"

namespace rubble {

class SceneLoader;

class ResultCard : public Component {
    RUBBLE_COMPONENT(ResultCard)
  public:
    Ref<Text> starsText;    // "★★☆"
    Ref<Text> shareText;    // "87 % knocked out · top 60 % down"
    Ref<Text> bestText;     // "Best ★★★ 96 %"
    Ref<Text> weaponsText;  // "Capsule, Big ball"
    ObjectRef nextButton;   // hidden when there is no level after this one
    Ref<SceneLoader>
        sceneLoader;  // restarts and opens the next level; the replay and photo mode are the scene's
    // The built-in level that Next opens (the next one without an advert), 0 when there is none; for a
    // level file, Next opens the next file of the data folder.
    int32_t nextBuiltInLevel = 0;

    // Fills the card with `tally` and the level's stored best, and shows it.
    void show(const WreckTally& tally, const std::vector<std::string>& weapons);

    void replayWreck();
    void takePhoto();
    void restartLevel();
    void nextLevel();
    void closeCard();

    void dumpFields(nlohmann::json& out) const override;

  private:
    // The level file after the one being played, in the data folder's order; "" when there is none.
    std::string nextLevelFile() const;
};

}  // namespace rubble
