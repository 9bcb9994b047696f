/*
 * Update() waits until pieces tagged "element" exist, records their start through takeStart(),
 * then calls sample() at intervals. sample() feeds the pieces' present state to WreckScore and
 * acts on the new tally: star pop, counter, stored best and result card. pieces_ and the start
 * list in score_ share one order, and tally_ holds the last look for the other methods to read.
 * noteQuit() takes a fresh look and leaves its text in a static, which outlives the scene.
 */
#include "game/Scripts/PlayScene/Goals/WreckWatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Services.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Goals/ResultCard.h"
#include "game/Scripts/PlayScene/Weapons/Pivot.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

namespace {

constexpr int kEarthquake = 11, kPivot = 12;      // their rows in the weapon bar
// used_ has 16 slots and this index must fit in it, so kWeaponCount has to stay below 16.
constexpr int kBulldozer = Weapon::kWeaponCount;  // the slot after the weapon bar's
constexpr float kStarPopSeconds = 1.2f;

std::string starsText(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";  // ★ and ☆
    return text;
}

}  // namespace

std::optional<std::string> WreckWatcher::lastQuitSummary;

void WreckWatcher::Start() {
    showCounter();
    if (Text* burst = starBurst.get()) burst->gameObject().setActive(false);
}

bool WreckWatcher::takeStart() {
    const std::vector<GameObject*> found = engine().findGameObjectsWithTag("element");
    if (found.empty()) return false;
    std::vector<WreckScore::PieceStart> start;
    float bottom = std::numeric_limits<float>::infinity(), top = -bottom;
    // The scale serves as the piece's box unless a renderer gives real bounds. A box of 4 x 1 x 2
    // is out after moving more than 1; the minimum of 0.05 keeps a very thin piece from counting
    // as out at a tiny shift.
    for (GameObject* piece : found) {
        Vec3 size = piece->transform().lossyScale();
        Vec3 low = piece->transform().position() - size * 0.5f, high = low + size;
        if (const MeshRenderer* renderer = piece->getComponent<MeshRenderer>()) {
            const Aabb box = renderer->bounds();
            size = box.size();
            low = box.min;
            high = box.max;
        }
        bottom = std::min(bottom, low.y);
        top = std::max(top, high.y);
        // Out of place once it has moved further than its smallest side: knocked over, pushed off, fallen.
        start.push_back({piece->transform().position(), std::max(0.05f, std::min({size.x, size.y, size.z}))});
        // Pushed in step with `start`, because measure() matches pieces by index.
        pieces_.push_back({ObjectRef(piece), Ref<Rigidbody>(piece->getComponent<Rigidbody>()),
                           Ref<ElementScript>(piece->getComponent<ElementScript>())});
    }
    score_ = WreckScore(std::move(start), top - bottom);
    // The settling time runs from here, so a level that has just loaded does not count as long at
    // rest.
    lastMoving_ = engine().time().time;
    return true;
}

void WreckWatcher::Update() {
    sinceSample_ += engine().time().unscaledDeltaTime;
    // Both this wait and the pause check below apply once the start is taken; until then each
    // Update() looks for the pieces again.
    if (sinceSample_ < kSampleSeconds && started_) return;
    // Nothing moves while the game stands still (the pause menu, the replay).
    if (engine().time().timeScale == 0 && started_) return;
    sinceSample_ = 0;
    if (!started_) {
        started_ = takeStart();
        if (!started_) return;
    }
    sample();
}

void WreckWatcher::sample() {
    if (!started_) return;
    std::vector<WreckScore::PieceNow> now;
    now.reserve(pieces_.size());
    float fastest = 0;
    for (const Piece& piece : pieces_) {
        // A destroyed piece still gets an entry, out of play and at the origin, so the later
        // pieces keep their indices.
        GameObject* object = piece.object.get();
        const bool inPlay = object && object->activeInHierarchy();
        now.push_back({object ? object->transform().position() : Vec3(0), inPlay,
                       piece.fire && piece.fire->finishedBurning});
        if (inPlay)
            if (const Rigidbody* body = piece.body.get()) {
                if (!body->isSleeping()) fastest = std::max(fastest, glm::length(body->velocity()));
            }
    }
    // Read before tally_ is replaced, to detect a gain. Pieces stay out, so stars do not drop and
    // are not announced twice; a jump from one star to three gives a single pop showing three.
    const int starsBefore = tally_.stars;
    tally_ = score_.measure(now);
    noteWeaponsInUse();
    const double time = engine().time().time;
    if (fastest > kMovingSpeed) lastMoving_ = time;

    if (tally_.stars > starsBefore) {
        SoundPlayer::playSound("Bip");  // a clean short beep, heard over any wreck
        // A second star can come while the first is still popping; two routines would both drive
        // the same text.
        if (starRoutine_) stopCoroutine(starRoutine_);
        starRoutine_ = startCoroutine(popStar(tally_.stars));
        keepBest();
    }
    showCounter();
    // With 30 pieces, 10 out reach the settling share and 9 (30 %) do not. The rest is measured in
    // game time, so a pause does not count towards it.
    const bool settled = tally_.sharePercent >= kSettleShare && time - lastMoving_ >= kSettleSeconds;
    // Once closed, the card stays closed until another piece is knocked out; the initial -1
    // matches no count, so the first settling opens it.
    if (settled && tally_.knockedOut != cardShownAt_) {
        cardShownAt_ = tally_.knockedOut;
        keepBest();
        if (ResultCard* c = card.get()) c->show(tally_, weaponsUsed());
    }
}

// Flags are set here and not cleared, so a weapon counts even if it was at work during just one
// look.
void WreckWatcher::noteWeaponsInUse() {
    if (GameObject* source = weaponSource.get())
        if (const Weapon* weapon = source->getComponent<Weapon>())
            for (int i = 0; i < Weapon::kWeaponCount; ++i)
                used_[std::size_t(i)] |= weapon->launches[std::size_t(i)] > 0;
    // The earthquake, the pivot and the bulldozer launch nothing: they count once they have been at work.
    for (const SeismicVibration* quake : engine().findObjectsOfType<SeismicVibration>())
        if (quake->buttonDeclencher && quake->buttonDeclencher->isOn()) used_[kEarthquake] = true;
    // The w of a unit quaternion is the cosine of half the angle, so the pivot counts once it is
    // turned by more than about 1.6 degrees; abs() treats q and -q as the same rotation.
    for (const Pivot* pivot : engine().findObjectsOfType<Pivot>())
        if (std::abs(pivot->desiredRotation.w) < 0.9999f) used_[kPivot] = true;
    if (Bulldozer::BulldozerOn) used_[kBulldozer] = true;
}

std::vector<std::string> WreckWatcher::weaponsUsed() const {
    std::vector<std::string> names;
    for (int i = 0; i < Weapon::kWeaponCount; ++i)
        if (used_[std::size_t(i)]) names.emplace_back(Weapon::displayName(i));
    if (used_[kBulldozer]) names.emplace_back("Bulldozer");
    return names;
}

void WreckWatcher::showCounter() {
    const bool shown = SettingsPreferences::wreckCounter == 1;
    // Calls setActive() just on a change, as this runs at every look.
    if (GameObject* c = counter.get())
        if (c->activeSelf() != shown) c->setActive(shown);
    if (Text* text = counterText.get())
        text->text = std::to_string(int(std::floor(tally_.sharePercent))) + " % " + starsText(tally_.stars);
}

Routine WreckWatcher::popStar(int stars) {
    Text* burst = starBurst.get();
    if (!burst || SettingsPreferences::wreckCounter != 1) co_return;
    burst->text = starsText(stars);
    burst->gameObject().setActive(true);
    const Color colour = burst->color;
    constexpr float kLargest = 150, kSmallest = 60;
    if (SettingsPreferences::reduceMotion == 1) {
        // Shown still: no growth, no fade.
        burst->fontSize = kLargest;
        co_await WaitForSecondsRealtime{kStarPopSeconds};
    } else {
        // Grows past its size, settles, then fades out.
        for (float t = 0; t < kStarPopSeconds; t += engine().time().unscaledDeltaTime) {
            // The text may be destroyed while the routine waits, so the reference is resolved
            // again after each frame.
            if (!(burst = starBurst.get())) co_return;
            const float grow = std::min(1.0f, t / 0.25f);
            // Grows to 1.2 in the first 0.25 s, then eases back to 1 over 0.2 s: the font size is
            // 114 at 0.125 s, 168 at 0.25 s and 150 from 0.45 s on.
            const float size = grow < 1 ? 1.2f * grow : 1.2f - 0.2f * std::min(1.0f, (t - 0.25f) / 0.2f);
            burst->fontSize = kSmallest + (kLargest - kSmallest) * std::min(size, 1.2f);
            // Opaque until 0.8 s, then faded out over the last 0.4 s.
            burst->color.w = colour.w * std::clamp((kStarPopSeconds - t) / 0.4f, 0.0f, 1.0f);
            co_await NextFrame{};
        }
    }
    if (!(burst = starBurst.get())) co_return;
    burst->color = colour;
    burst->fontSize = kLargest;
    burst->gameObject().setActive(false);
}

void WreckWatcher::keepBest() {
    // A scene built without the game's services (a test of some other part) keeps no bests.
    if (!started_ || tally_.knockedOut == 0 || !engine().system<Services>()) return;
    // No key means that this level keeps no best.
    const std::optional<std::string> key = LevelBests::currentLevelKey(engine());
    if (!key) return;
    LevelBests::record(engine(), *key, {tally_.sharePercent, tally_.stars});
}

// Catches pieces knocked out since the last star or settling, using the tally of the last look.
void WreckWatcher::OnDestroy() {
    keepBest();
}

// An empty summary also clears an older one, so the menu does not show a stale wreck.
void WreckWatcher::noteQuit() {
    const std::string summary = quitSummary();
    if (summary.empty())
        lastQuitSummary.reset();
    else
        lastQuitSummary = summary;
}

std::string WreckWatcher::quitSummary() {
    // This look may itself open the card; the count then equals cardShownAt_ and the summary stays
    // empty.
    sample();  // as the wreck stands at the quit, not at the last look
    if (!started_ || tally_.knockedOut == 0 || tally_.knockedOut == cardShownAt_) return "";
    // Starts from this wreck and gives way to a higher stored share: 62 % now against 80 % stored
    // prints 80 % as the best.
    LevelBest best{tally_.sharePercent, tally_.stars};
    if (engine().system<Services>())
        if (const std::optional<std::string> key = LevelBests::currentLevelKey(engine()))
            if (const std::optional<LevelBest> stored = LevelBests::find(engine(), *key))
                if (stored->sharePercent > best.sharePercent) best = *stored;
    return "Last wreck: " + std::to_string(int(std::floor(tally_.sharePercent))) + " % knocked out " +
           starsText(tally_.stars) + "\nBest " + LevelBests::describe(best);
}

void WreckWatcher::dumpFields(nlohmann::json& out) const {
    out["pieces"] = tally_.pieces;
    out["knockedOut"] = tally_.knockedOut;
    out["share"] = tally_.sharePercent;
    out["fall"] = tally_.fallPercent;
    out["stars"] = tally_.stars;
    out["weaponsUsed"] = weaponsUsed();
}

}  // namespace rubble
