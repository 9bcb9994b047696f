#pragma once
// The game's own advertising service, offline: its adverts are full-screen panels in the game window that
// promote the game's features (the editor, a level, the bulldozer). An interstitial can be closed after
// 3 seconds; a rewarded advert counts 5 seconds down and gives its reward when the count ends, or is
// closed early without one. Loading takes a short while of game time. Its mode says whether loads fill,
// never fill, or fill but fail to show (for trying the game's failure paths).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace rubble {

class HouseAdverts : public AdvertisingService {
  public:
    enum class Mode { Fill, None, Fail };
    static constexpr double kLoadSeconds = 0.15;  // game time from a load to is-loaded
    // initialize reports at the end of the frame it was called in, as a network that is ready at once.
    static constexpr float kInterstitialCloseAfter = 3;  // seconds before the close button works
    static constexpr float kRewardSeconds = 5;           // the rewarded advert's count
    static constexpr const char* kInterstitialUnit = "rubble-house-interstitial";
    static constexpr const char* kRewardedUnit = "rubble-house-rewarded";

    explicit HouseAdverts(Mode mode = Mode::Fill);
    ~HouseAdverts() override;

    void initialize(std::function<void(const AdInitializationStatus&)> onComplete) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void update(Engine& engine) override;

    Mode mode() const { return mode_; }
    // Whether an advert is on the screen now.
    bool showing() const;
    // Closes the advert on the screen as its close button does (only once it may be closed).
    void closeShowing();

    struct Advert;  // what the two kinds of advert share

    // Called by the adverts.
    void requestLoad(Advert& advert);
    bool show(const std::shared_ptr<Advert>& advert);

  private:
    void openPanel(Engine& engine);
    void finishShowing(bool rewarded);

    Mode mode_;
    std::vector<std::weak_ptr<Advert>> adverts_;            // every advert made, for its load timer
    std::shared_ptr<Advert> showing_;                       // kept alive while on the screen
    std::vector<std::shared_ptr<Advert>> pendingFailures_;  // failed shows, reported on the next update
    float shownFor_ = 0;                                    // seconds on the screen
    bool opened_ = false;                                   // its panel has been made
    ObjectRef panel_;
    Ref<Text> countdown_;
    Ref<Button> closeButton_;
    int shownCount_ = 0;  // chooses what the next advert promotes

    std::function<void(const AdInitializationStatus&)> onInitialized_;
    bool initPending_ = false;
};

// Installs the house adverts as the engine's advertising service, with the game's unit settings.
HouseAdverts& installHouseAdverts(Engine& engine, HouseAdverts::Mode mode);
// "fill", "none" or "fail"; false for anything else.
bool parseAdsMode(const std::string& text, HouseAdverts::Mode& mode);

}  // namespace rubble
