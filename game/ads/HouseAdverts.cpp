/*
 * Runs offline adverts through load, show and close, with update as the clock that moves them
 * along. An advert made here passes its calls to the service, which keeps only weak references to
 * it until it is shown. A load sets a due time and a later update marks the advert loaded; show
 * then claims the single screen slot, and the next update builds the panel and counts the time.
 * Closing, or a finished reward count, frees the slot and raises the advert's event. Completed
 * initialization and failed rewarded shows also wait for update, so their callbacks never run
 * inside the call that caused them.
 */
#include "game/ads/HouseAdverts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

constexpr int kAdvertSortOrder = 200;  // over the loading panel and every scene canvas

// What a house advert promotes, in turn.
struct Promotion {
    const char* title;
    const char* text;
    const char* picture;
};
constexpr Promotion kPromotions[] = {
    {"Build your own levels",
     "The level editor places up to 600 pieces, one by one or on a grid.\nTest them at once.", "deco/deco05"},
    {"Bring the bulldozer", "Drive it into any level from the pause menu and push the pieces around.",
     "deco/deco02"},
    {"Level 12 awaits", "A stepped pyramid of stone and brick: bring the big balls.", "levels/Level12"},
    {"Set it on fire", "Fire balls light the pieces they touch, and the fire spreads by itself.",
     "deco/deco13"},
};

}  // namespace

// The state both kinds of advert share: their unit, their load and whether they may still be used.
struct HouseAdverts::Advert {
    // A good load goes Idle, Loading, Loaded, and showing returns it to Idle. Destroyed is set by
    // an interstitial's destroy, after which loadAd does nothing.
    enum class State { Idle, Loading, Loaded, Destroyed };
    HouseAdverts* service = nullptr;  // null once the service is gone
    std::string unit;
    State state = State::Idle;
    double readyAt = 0;  // game time at which a load fills
    // Picks the unit a load is checked against, whether a failed show is reported, whether closing
    // early is allowed, and which event ends the show.
    bool rewarded = false;
    virtual ~Advert() = default;
    virtual void raiseClosed() {}
    virtual void raiseReward() {}
    virtual void raiseFailedToShow(const AdError&) {}
};

namespace {

class HouseInterstitial : public InterstitialAd, public HouseAdverts::Advert {
  public:
    void loadAd(const AdRequest&) override {
        if (service && state != State::Destroyed) service->requestLoad(*this);
    }
    bool isLoaded() const override { return state == State::Loaded; }
    void show() override;
    void destroy() override { state = State::Destroyed; }
    void raiseClosed() override { OnAdClosed.invoke(); }
    // Weak, since a shared pointer to itself would keep the advert alive for ever. show needs it
    // to hand the service an owning pointer.
    std::weak_ptr<HouseInterstitial> self;
};

class HouseRewarded : public RewardedAd, public HouseAdverts::Advert {
  public:
    void loadAd(const AdRequest&) override {
        if (service) service->requestLoad(*this);
    }
    bool isLoaded() const override { return state == State::Loaded; }
    void show() override;
    void raiseReward() override { OnUserEarnedReward.invoke(AdReward{"level", 1}); }
    void raiseFailedToShow(const AdError& e) override { OnAdFailedToShow.invoke(e); }
    std::weak_ptr<HouseRewarded> self;
};

}  // namespace

HouseAdverts::HouseAdverts(Mode mode) : mode_(mode) {
    // requestLoad compares an advert's unit with the one for its kind, so an advert made with any
    // other id stays unloaded.
    units = {kInterstitialUnit, kRewardedUnit};
}

HouseAdverts::~HouseAdverts() {
    // Callers own the adverts and may keep them longer than the service; with a null service their
    // loadAd and show do nothing.
    for (auto& weak : adverts_)
        if (auto advert = weak.lock()) advert->service = nullptr;
    // A panel on the screen calls this service when closed: it goes with it.
    if (GameObject* panel = panel_.get()) Engine::current().destroyImmediate(*panel);
}

// Only stores the callback. A second call before the next update replaces the first, whose
// callback is then not called.
void HouseAdverts::initialize(std::function<void(const AdInitializationStatus&)> onComplete) {
    onInitialized_ = std::move(onComplete);
    initPending_ = true;
}

std::shared_ptr<InterstitialAd> HouseAdverts::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<HouseInterstitial>();
    ad->service = this;
    ad->unit = unitId;
    ad->self = ad;
    // This pointer shares ownership with `ad` but points at its Advert base. The list holds it
    // weakly, so an advert its caller drops expires and update removes it.
    adverts_.push_back(std::shared_ptr<Advert>(ad, static_cast<Advert*>(ad.get())));
    return ad;
}

std::shared_ptr<RewardedAd> HouseAdverts::createRewarded(const std::string& unitId) {
    auto ad = std::make_shared<HouseRewarded>();
    ad->service = this;
    ad->unit = unitId;
    ad->rewarded = true;
    ad->self = ad;
    adverts_.push_back(std::shared_ptr<Advert>(ad, static_cast<Advert*>(ad.get())));
    return ad;
}

// Loading again restarts the wait, even for an advert already loaded. A load at time 10 fills on
// the first update at 10.15 or later.
void HouseAdverts::requestLoad(Advert& advert) {
    Engine& engine = Engine::current();
    const std::string& expected = advert.rewarded ? units.rewarded : units.interstitial;
    if (advert.unit != expected) {
        // A unit this service does not serve never fills, as a real network answers an unknown unit.
        engine.log().warning(">>>House adverts have no unit '" + advert.unit + "'");
        advert.state = Advert::State::Idle;
        return;
    }
    advert.state = Advert::State::Loading;
    advert.readyAt = engine.time().time + kLoadSeconds;
}

namespace {

// Gives the service an owning pointer to the Advert part of the object, or null once the object is
// gone, which show refuses.
template <class T>
std::shared_ptr<HouseAdverts::Advert> asAdvert(const std::weak_ptr<T>& self) {
    auto strong = self.lock();
    return strong ? std::shared_ptr<HouseAdverts::Advert>(strong,
                                                          static_cast<HouseAdverts::Advert*>(strong.get()))
                  : nullptr;
}

void HouseInterstitial::show() {
    if (service && isLoaded()) service->show(asAdvert(self));
}

// Unlike the interstitial, this passes on an advert that isn't loaded, so that the service can
// report the failure to its listeners.
void HouseRewarded::show() {
    if (service) service->show(asAdvert(self));
}

}  // namespace

// Claims the screen but builds nothing: the panel comes with the next update. An advert refused
// because another is showing stays Loaded and can be tried again.
bool HouseAdverts::show(const std::shared_ptr<Advert>& advert) {
    if (!advert) return false;
    if (advert->state != Advert::State::Loaded || showing_ || mode_ == Mode::Fail) {
        // Reported on the next update, as a network reports from its own thread.
        if (advert->rewarded) pendingFailures_.push_back(advert);
        // In fail mode the refused show uses up the load, as a successful one would.
        if (advert->state == Advert::State::Loaded && mode_ == Mode::Fail)
            advert->state = Advert::State::Idle;
        return false;
    }
    advert->state = Advert::State::Idle;  // shown once; a new load is needed for the next time
    showing_ = advert;
    shownFor_ = 0;
    opened_ = false;
    return true;
}

bool HouseAdverts::showing() const {
    return showing_ != nullptr;
}

// Rewarded adverts may close at any moment, without the reward. An interstitial at 2.9 seconds
// ignores the call, and at 3 it closes.
void HouseAdverts::closeShowing() {
    if (!showing_) return;
    if (!showing_->rewarded && shownFor_ < kInterstitialCloseAfter) return;
    finishShowing(false);
}

void HouseAdverts::finishShowing(bool rewarded) {
    // The slot is emptied before the events are raised, so a listener may show another loaded
    // advert at once. The local pointer keeps this one alive until its event has returned.
    std::shared_ptr<Advert> advert = std::move(showing_);
    showing_.reset();
    if (GameObject* panel = panel_.get()) Engine::current().destroy(*panel);
    panel_ = ObjectRef();
    if (rewarded) advert->raiseReward();
    if (!advert->rewarded) advert->raiseClosed();
}

// Needs showing_ to be set, as the heading depends on its kind. The countdown starts empty because
// update fills it in the same pass.
void HouseAdverts::openPanel(Engine& engine) {
    using namespace widgets;
    // The promotions take turns across both kinds of advert: with four entries, the fifth advert
    // shown has the first one again.
    const Promotion& p = kPromotions[std::size_t(shownCount_++) % std::size(kPromotions)];
    GameObject& root = engine.createObject("HouseAdvert");
    root.addComponent<Canvas>().sortOrder = kAdvertSortOrder;
    engine.dontDestroyOnLoad(root);  // it stays up while the game changes scene beneath it
    GameObject& backdrop = engine.createObject("AdvertBackdrop", &root);
    backdrop.addComponent<RectTransform>().stretch();
    backdrop.addComponent<Image>("", Color(0.02f, 0.02f, 0.04f, 0.96f));  // takes every touch

    // Landscape: a wide card. Portrait: a tall one, the title and text over the full width.
    GameObject& card =
        panel(engine, backdrop, "AdvertCard", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, 860}});
    portrait(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1500}});
    card.getComponent<Image>()->color = Color(0.2f, 0.23f, 0.3f, 1);
    Text& kind = label(engine, card, "AdvertKind", {{0, 1}, {0, 1}, {40, -30}, {600, 60}},
                       showing_->rewarded ? "Rewarded advert" : "Advert", kDetailSize);
    portrait(kind, {{0, 1}, {0, 1}, {40, -40}, {560, 60}});
    Text& title = label(engine, card, "AdvertTitle", {{0.5f, 1}, {0.5f, 1}, {0, -90}, {1300, 110}}, p.title,
                        80, TextAlignment::MiddleCenter);
    portrait(title, {{0.5f, 1}, {0.5f, 1}, {0, -200}, {760, 220}});
    GameObject& picture =
        uiObject(engine, card, "AdvertPicture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {800, 450}});
    portrait(picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 428}});
    picture.addComponent<Image>(p.picture).raycastTarget = false;
    Text& text = label(engine, card, "AdvertText", {{0.5f, 0}, {0.5f, 0}, {0, 40}, {1300, 130}}, p.text,
                       kFontSize, TextAlignment::MiddleCenter);
    portrait(text, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {760, 300}});
    countdown_ = &label(engine, card, "advertCountdown", {{1, 1}, {1, 1}, {-300, -30}, {420, 60}}, "",
                        kDetailSize, TextAlignment::MiddleRight);
    portrait(*countdown_, {{0, 1}, {0, 1}, {40, -110}, {560, 60}});
    Button& close =
        captionButton(engine, card, "closeAdvert", "Close", {{1, 1}, {1, 1}, {-30, -20}, {240, 90}});
    portrait(close, {{1, 1}, {1, 1}, {-30, -20}, {280, kTouchSize}});
    close.onClick.addListener([this] { closeShowing(); });
    closeButton_ = &close;
    panel_ = root;
    opened_ = true;
}

void HouseAdverts::update(Engine& engine) {
    const double now = engine.time().time;
    if (initPending_) {
        initPending_ = false;
        AdInitializationStatus status;
        const char* modeName = mode_ == Mode::Fill ? "fill" : mode_ == Mode::None ? "none" : "fail";
        status.adapters.push_back({"HouseAdverts", true, std::string("offline, mode ") + modeName});
        if (auto done = std::move(onInitialized_)) done(status);
    }
    // The list is pruned and walked with no callbacks in between, so no listener can add an advert
    // during the loop.
    std::erase_if(adverts_, [](const std::weak_ptr<Advert>& w) { return w.expired(); });
    for (auto& weak : adverts_)
        if (auto advert = weak.lock())
            if (advert->state == Advert::State::Loading && now >= advert->readyAt && mode_ != Mode::None)
                advert->state = Advert::State::Loaded;

    // Swapped out first, so a listener that tries to show again and fails is queued for the next
    // update instead of growing the list being walked.
    std::vector<std::shared_ptr<Advert>> failures;
    failures.swap(pendingFailures_);
    for (auto& advert : failures) advert->raiseFailedToShow(AdError{"The advert could not be shown"});

    if (!showing_) return;
    if (!opened_) openPanel(engine);
    // Unscaled time keeps the count running while game time is slowed or stopped; loads, by
    // contrast, wait on game time.
    shownFor_ += engine.time().unscaledDeltaTime;
    if (showing_->rewarded) {
        const float left = kRewardSeconds - shownFor_;
        if (left <= 0) {
            // Returns at once, because the slot is now empty or holds a new advert whose panel
            // isn't built yet.
            finishShowing(true);
            return;
        }
        // Rounded up, so the count never reads 0: after 1.3 seconds 3.7 are left and it shows 4.
        if (countdown_) countdown_->text = "Reward in " + std::to_string(int(std::ceil(left)));
    } else {
        const float left = kInterstitialCloseAfter - shownFor_;
        if (countdown_) countdown_->text = left > 0 ? "Close in " + std::to_string(int(std::ceil(left))) : "";
        if (closeButton_) closeButton_->setInteractable(left <= 0);
    }
}

// The reference is taken before ownership moves to the engine. It stays valid as long as the
// installed service lives, since moving the pointer doesn't move the object.
HouseAdverts& installHouseAdverts(Engine& engine, HouseAdverts::Mode mode) {
    auto service = std::make_unique<HouseAdverts>(mode);
    HouseAdverts& s = *service;
    Advertising::install(engine, std::move(service));
    return s;
}

// The match is exact, case included, and `mode` is left unchanged when it fails, so a caller's
// default survives.
bool parseAdsMode(const std::string& text, HouseAdverts::Mode& mode) {
    if (text == "fill") return mode = HouseAdverts::Mode::Fill, true;
    if (text == "none") return mode = HouseAdverts::Mode::None, true;
    if (text == "fail") return mode = HouseAdverts::Mode::Fail, true;
    return false;
}

}  // namespace rubble
