#pragma once
// The advertising service the game talks to: start-up, interstitial adverts (shown between scenes) and
// rewarded adverts (watched for a reward). A build fills it with an advertising SDK of its platform; the
// desktop game fills it with its own house adverts. Events are raised on the main thread, in the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"

namespace rubble {

// What an advert load asks for. The game never targets: every request is the default one.
struct AdRequest {
    static AdRequest makeDefault() { return {}; }
};

// What the service reports when its start-up finished: one entry per advert network it drives.
struct AdInitializationStatus {
    struct Adapter {
        std::string name;
        bool ready = false;
        std::string description;
    };
    std::vector<Adapter> adapters;
    // One line naming each network and its state, for the log.
    std::string describe() const;
};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// An advert shown full screen between two scenes; the player dismisses it.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    UiEvent<> OnAdClosed;  // the player dismissed the advert
    virtual void loadAd(const AdRequest& request) = 0;
    // True only when show() will present the advert.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Releases the advert; it can be neither loaded nor shown afterwards.
    virtual void destroy() = 0;
};

// An advert the player watches to earn a reward.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    UiEvent<const AdError&> OnAdFailedToShow;
    UiEvent<const AdReward&> OnUserEarnedReward;  // once per advert watched to its reward
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// The advert units an app uses, identified as its advertising account names them.
struct AdUnits {
    std::string interstitial;
    std::string rewarded;
};

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;
    // Starts the service; `onComplete` runs once when it is ready.
    virtual void initialize(std::function<void(const AdInitializationStatus&)> onComplete) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
    // Called at the end of every frame: timers, events and whatever the service shows.
    virtual void update(Engine& engine) = 0;
    // The scene is about to be replaced.
    virtual void beforeSceneUnload(Engine&) {}

    AdUnits units;  // settings: which units the game asks for
};

// Holds the engine's advertising service and gives it its place in the frame.
class Advertising : public EngineSystem {
  public:
    Advertising(Engine& engine, std::unique_ptr<AdvertisingService> service)
        : engine_(engine), service_(std::move(service)) {}
    // Installs (or replaces) the engine's advertising service.
    static AdvertisingService& install(Engine& engine, std::unique_ptr<AdvertisingService> service);
    // The engine's advertising service, or null when none is installed.
    static AdvertisingService* find(Engine& engine);

    void endFrame() override { service_->update(engine_); }
    void beforeSceneUnload() override { service_->beforeSceneUnload(engine_); }

  private:
    Engine& engine_;
    std::unique_ptr<AdvertisingService> service_;
};

}  // namespace rubble
