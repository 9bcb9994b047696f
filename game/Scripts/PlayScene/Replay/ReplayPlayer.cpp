#include "game/Scripts/PlayScene/Replay/ReplayPlayer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

namespace {

constexpr float kStep = 0.02f;  // seconds of game time between recorded frames

std::string clock(float seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", double(seconds));
    return text;
}

const char* speedName(float speed) {
    // These speeds are exact in a float, so comparing with == works; any other speed is captioned
    // 1x.
    return speed == 0.25f ? "1/4x" : speed == 0.5f ? "1/2x" : speed == 2.0f ? "2x" : "1x";
}

}  // namespace

void ReplayPlayer::openReplay() {
    // At least one frame is needed: the duration and the frame index are both worked out from
    // size() - 1.
    if (open_ || !recorder || recorder->buffer().empty()) return;
    open_ = true;
    Engine& e = engine();
    savedTimeScale_ = e.time().timeScale;
    e.time().timeScale = 0;  // the game stands still underneath
    if (GameObject* play = playInterface.get()) {
        playInterfaceWasActive_ = play->activeSelf();
        play->setActive(false);
    }
    if (GameObject* view = replayInterface.get()) view->setActive(true);
    // The live bodies step aside for their stand-ins; only renderers are touched, never a body.
    hidden_.clear();
    // Only renderers that are on now are switched off and remembered, so closing does not switch
    // on one that was off before the replay.
    for (std::size_t i = 0; i < recorder->trackCount(); ++i) {
        const auto& t = recorder->track(uint32_t(i));
        if (!t.used || !t.source) continue;
        if (auto* r = t.source->getComponent<MeshRenderer>(); r && r->enabled()) {
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
        for (const ReplayRecorder::Part& part : t.parts)
            if (MeshRenderer* r = part.live.get(); r && r->enabled()) {
                r->setEnabled(false);
                hidden_.emplace_back(r);
            }
    }
    // Live flames and smoke would stand frozen over the recorded ones: they are hidden as they are.
    hiddenEffects_.clear();
    for (ParticleSystem* fx : e.findObjectsOfType<ParticleSystem>())
        if (!fx->hidden()) {
            fx->setHidden(true);
            hiddenEffects_.emplace_back(fx);
        }
    if (orbit) orbit->begin();
    const auto& buffer = recorder->buffer();
    // The time between the first and last frame: 750 frames have 749 gaps, which is 14.98 s.
    duration_ = float(buffer.size() - 1) * kStep;
    // A single frame lasts 0 s; the slider still gets a range of one step.
    if (timeline) timeline->setRange(0, std::max(duration_, kStep));
    speed_ = 1;
    playing_ = true;
    scrubTo(0);
}

void ReplayPlayer::closeReplay() {
    if (!open_) return;
    open_ = false;
    playing_ = false;
    shown_ = -1;
    SoundPlayer::stopReplaySounds();
    Engine& e = engine();
    // Hidden now, gone at the end of the frame.
    for (ObjectRef& p : puppets_)
        if (p) {
            p->setActive(false);
            e.destroy(*p);
        }
    for (ShownEffect& fx : effects_)
        if (fx.system) {
            GameObject& o = fx.system->gameObject();
            o.setActive(false);
            e.destroy(o);
        }
    puppets_.clear();
    effects_.clear();
    // A reference is empty when its renderer has gone in the meantime.
    for (Ref<MeshRenderer>& r : hidden_)
        if (r) r->setEnabled(true);
    hidden_.clear();
    for (Ref<ParticleSystem>& fx : hiddenEffects_)
        if (fx) fx->setHidden(false);
    hiddenEffects_.clear();
    if (orbit) orbit->end();
    if (GameObject* view = replayInterface.get()) view->setActive(false);
    if (GameObject* play = playInterface.get()) play->setActive(playInterfaceWasActive_);
    e.time().timeScale = savedTimeScale_;
}

void ReplayPlayer::playPauseReplay() {
    if (!open_) return;
    // Only the cursor moves here; the last frame stays until the next Update(). The shown frame
    // then goes backwards, so playRecordedSounds() plays nothing for that jump.
    if (!playing_ && cursor_ >= duration_) cursor_ = 0;  // at the end, play starts over
    playing_ = !playing_;
    if (!playing_) SoundPlayer::stopReplaySounds();
    refreshControls();
}

void ReplayPlayer::timelineMoved(float seconds) {
    // A value that matches the cursor is no drag and must not pause the replay.
    if (!open_ || std::abs(seconds - cursor_) < 1e-4f) return;
    playing_ = false;  // a drag on the timeline holds the replay where it is let go
    SoundPlayer::stopReplaySounds();
    scrubTo(seconds);
}

void ReplayPlayer::setSpeed(float speed) {
    speed_ = speed;
    refreshControls();
}

void ReplayPlayer::scrubTo(float seconds) {
    if (!open_) return;
    cursor_ = std::clamp(seconds, 0.0f, duration_);
    // The nearest frame shows: 0.029 s is 1.45 steps and gives frame 1, 0.033 s is 1.65 steps and
    // gives frame 2.
    showFrame(int(std::lround(cursor_ / kStep)));
    refreshControls();
}

void ReplayPlayer::Update() {
    if (!open_ || !playing_) return;
    const int from = shown_;
    // The time scale is 0 during the replay, so real time drives it: 16 ms at 2x moves the cursor
    // by 32 ms.
    const float next = cursor_ + engine().time().unscaledDeltaTime * speed_;
    // Cleared before scrubTo(), which refreshes the caption, so that the button reads Play once
    // the end is reached.
    if (next >= duration_) playing_ = false;
    scrubTo(next);
    playRecordedSounds(from, shown_);
    if (!playing_) SoundPlayer::stopReplaySounds();
}

// The sound events recorded after frame `from` up to frame `to`, at the replay's speed and pitch.
void ReplayPlayer::playRecordedSounds(int from, int to) {
    // Nothing plays when the frame has not changed, as happens at slow speeds, or when the replay
    // went back.
    if (from < 0 || to <= from) return;
    const ReplayBuffer& buffer = recorder->buffer();
    // Marks carry step numbers, not frame indices. The start is left out and the end taken in, so
    // going from frame 10 to 12 plays the events of 11 and 12, and the next call begins after 12.
    const uint64_t after = buffer.at(from).step, upTo = buffer.at(to).step;
    for (const ReplayRecorder::SoundMark& mark : recorder->sounds())
        if (mark.step > after && mark.step <= upTo) SoundPlayer::playReplaySound(mark.event, speed_);
}

void ReplayPlayer::OnDestroy() {
    // The time scale and the live renderers are changed outside this component, so they must be
    // given back even when it goes away during a replay.
    if (open_) closeReplay();
}

void ReplayPlayer::refreshControls() {
    // Set without notifying, or the replay's own progress would come back as if the player had
    // moved the timeline.
    if (timeline) timeline->setValueWithoutNotify(cursor_);
    if (timeText) timeText->text = clock(cursor_) + " / " + clock(duration_) + "   " + speedName(speed_);
    if (playText) playText->text = playing_ ? "Pause" : "Play";
}

GameObject* ReplayPlayer::puppetOf(uint32_t track) const {
    // The track may be passed with the burning bit still in it, as a pose stores it.
    track &= ~ReplayBuffer::kBurning;
    if (track >= puppets_.size() || !puppets_[track]) return nullptr;
    GameObject* p = puppets_[track].get();
    return p->activeSelf() ? p : nullptr;
}

GameObject& ReplayPlayer::puppet(uint32_t track) {
    if (puppets_.size() <= track) puppets_.resize(track + 1);
    if (GameObject* p = puppets_[track].get()) return *p;
    const auto& t = recorder->track(track);
    GameObject& p = engine().createObject("ReplayBody");
    auto& r = p.addComponent<MeshRenderer>(t.mesh, t.material);
    r.localOffset = t.meshOffset;
    r.localScale = t.meshScale;
    for (const ReplayRecorder::Part& part : t.parts) {
        GameObject& piece = engine().createObject("ReplayPart", &p);
        piece.transform().setLocalPosition(part.position);
        piece.transform().setLocalRotation(part.rotation);
        piece.transform().setLocalScale(part.scale);
        auto& pr = piece.addComponent<MeshRenderer>(part.mesh, part.material);
        pr.localOffset = part.meshOffset;
        pr.localScale = part.meshScale;
    }
    puppets_[track] = p;
    return p;
}

const ParticleSystem* ReplayPlayer::effectOf(uint32_t track) const {
    track &= ~ReplayBuffer::kPlaying;
    if (track >= effects_.size() || !effects_[track].system) return nullptr;
    const ParticleSystem* fx = effects_[track].system.get();
    return fx->gameObject().activeSelf() ? fx : nullptr;
}

ParticleSystem& ReplayPlayer::effectStandIn(uint32_t track) {
    if (effects_.size() <= track) effects_.resize(track + 1);
    if (ParticleSystem* fx = effects_[track].system.get()) return *fx;
    GameObject& o = engine().createObject("ReplayEffect");
    ParticleSystem& fx = o.addComponent<ParticleSystem>(*recorder->effectTrack(track).settings);
    // Frame -1 says that it holds no recorded particles yet, which makes showEffects() start it
    // from its seed.
    effects_[track] = {&fx, -1};
    return fx;
}

namespace {

const ReplayBuffer::Effect* findEffect(const ReplayBuffer::Frame& frame, uint32_t track) {
    for (const ReplayBuffer::Effect& fx : frame.effects)
        if ((fx.track & ~ReplayBuffer::kPlaying) == track) return &fx;
    // Null means that the effect did not show in that frame.
    return nullptr;
}

}  // namespace

// The first frame of the unbroken run of frames that shows `track` up to frame `index`: before it the
// effect was not shown, or it started again.
int ReplayPlayer::runStart(uint32_t track, int index) const {
    // The track must be in frame `index` itself, since the walk back starts from its record there.
    const auto& buffer = recorder->buffer();
    const ReplayBuffer::Effect* later = findEffect(buffer.at(index), track);
    while (index > 0) {
        const ReplayBuffer::Effect* earlier = findEffect(buffer.at(index - 1), track);
        // Ticks only grow within a run. With ticks 5, 10, 0, 5 in frames 0 to 3, the walk from
        // frame 3 stops at frame 2, because 10 before 0 means a restart.
        if (!earlier || earlier->ticks > later->ticks) break;
        later = earlier;
        --index;
    }
    return index;
}

// Runs a stand-in's particles on to where a recorded frame found the live effect: placed where the effect
// stood, with its settings then, by the ticks the effect had run since the last frame.
void ReplayPlayer::followRecord(ParticleSystem& fx, const ReplayBuffer::Effect& record) {
    // Pose and settings go in before advance(), so that the new ticks run with the recorded
    // values.
    Transform& t = fx.transform();
    t.setPositionAndRotation(record.position, record.rotation);
    t.setLocalScale(record.scale);
    fx.startLifetime = record.lifetime;
    fx.emissionRate = record.rate;
    const bool playing = (record.track & ReplayBuffer::kPlaying) != 0;
    if (playing != fx.isPlaying()) playing ? fx.play() : fx.stop();
    fx.advance(int(record.ticks) - fx.ticks());
}

// Each effect of the frame shows its particles as they were then. Played forwards, a stand-in runs on from
// the frame it holds; otherwise it starts again from the first frame of its run and runs up to this one.
void ReplayPlayer::showEffects(const ReplayBuffer::Frame& frame, int index) {
    const auto& buffer = recorder->buffer();
    std::vector<char> shown(effects_.size(), 0);
    for (const ReplayBuffer::Effect& record : frame.effects) {
        const uint32_t track = record.track & ~ReplayBuffer::kPlaying;
        ParticleSystem& fx = effectStandIn(track);
        if (shown.size() <= track) shown.resize(track + 1, 0);
        shown[track] = 1;
        // Taken only after effectStandIn(), which may resize effects_ and would leave an earlier
        // reference dangling.
        ShownEffect& standIn = effects_[track];
        if (!fx.gameObject().activeSelf()) {
            fx.gameObject().setActive(true);  // shown again, it starts from nothing
            standIn.frame = -1;
        }
        bool fresh = standIn.frame < 0 || standIn.frame > index;
        // Skipped frames are followed one by one, because place, rate and lifetime may differ in
        // each. From frame 10 to 13 this runs 11 and 12, and the call below the restart runs 13.
        for (int f = standIn.frame + 1; !fresh && f < index; ++f) {
            const ReplayBuffer::Effect* r = findEffect(buffer.at(f), track);
            if (!r || int(r->ticks) < fx.ticks())
                fresh = true;  // the run broke on the way
            else
                followRecord(fx, *r);
        }
        if (fresh || int(record.ticks) < fx.ticks()) {
            const int first = runStart(track, index);
            // The recorded seed gives the same random choices as the live effect had. The run from
            // its first frame has the track in every frame, so the lookup below does not return
            // null.
            fx.restart(recorder->effectTrack(track).seed);
            for (int f = first; f < index; ++f) followRecord(fx, *findEffect(buffer.at(f), track));
        }
        followRecord(fx, record);
        standIn.frame = index;
    }
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (effects_[i].system && (i >= shown.size() || !shown[i])) {
            GameObject& o = effects_[i].system->gameObject();
            if (o.activeSelf()) o.setActive(false);
            // Its particles no longer match a frame, so the next showing starts afresh.
            effects_[i].frame = -1;
        }
}

void ReplayPlayer::showFrame(int index) {
    const auto& buffer = recorder->buffer();
    index = std::clamp(index, 0, buffer.size() - 1);
    shown_ = index;
    const ReplayBuffer::Frame frame = buffer.at(index);
    if (!burning_) {
        burning_ = std::make_shared<Material>("ReplayBurning", Color(0.35f, 0.12f, 0.04f, 1));
        burning_->emission = 0.6f;
    }
    std::vector<char> shown(puppets_.size(), 0);
    for (const ReplayBuffer::Pose& pose : frame.poses) {
        const uint32_t track = pose.track & ~ReplayBuffer::kBurning;
        GameObject& p = puppet(track);
        // puppet() may have just added this track, so the marks grow with it.
        if (shown.size() <= track) shown.resize(track + 1, 0);
        shown[track] = 1;
        p.transform().setPositionAndRotation(pose.position, pose.rotation);
        p.transform().setLocalScale(pose.scale);
        auto* r = p.getComponent<MeshRenderer>();
        const auto& look = (pose.track & ReplayBuffer::kBurning) ? burning_ : recorder->track(track).material;
        if (r->sharedMaterial() != look) r->setSharedMaterial(look);
        if (!p.activeSelf()) p.setActive(true);
    }
    for (std::size_t i = 0; i < puppets_.size(); ++i)
        if (puppets_[i] && (i >= shown.size() || !shown[i]) && puppets_[i]->activeSelf())
            puppets_[i]->setActive(false);
    showEffects(frame, index);
}

void ReplayPlayer::dumpFields(nlohmann::json& out) const {
    out["open"] = open_;
    if (!open_) return;  // closed, it holds nothing of the scene's
    out["playing"] = playing_;
    out["speed"] = speed_;
    out["cursor"] = cursor_;
    out["duration"] = duration_;
    out["shownFrame"] = shown_;
}

}  // namespace rubble
