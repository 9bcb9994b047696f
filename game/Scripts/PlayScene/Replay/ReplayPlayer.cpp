#include "Scripts/PlayScene/Replay/ReplayPlayer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"

namespace rubble {

namespace {

constexpr float kStep = 0.02f;  // seconds of game time between recorded frames

std::string clock(float seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", double(seconds));
    return text;
}

const char* speedName(float speed) {
    return speed == 0.25f ? "1/4x" : speed == 0.5f ? "1/2x" : speed == 2.0f ? "2x" : "1x";
}

}  // namespace

void ReplayPlayer::openReplay() {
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
    for (std::size_t i = 0; i < recorder->trackCount(); ++i) {
        const auto& t = recorder->track(uint32_t(i));
        if (!t.used || !t.source) continue;
        if (auto* r = t.source->getComponent<MeshRenderer>(); r && r->enabled()) {
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
    }
    if (orbit) orbit->begin();
    const auto& buffer = recorder->buffer();
    duration_ = float(buffer.size() - 1) * kStep;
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
    Engine& e = engine();
    // Hidden now, gone at the end of the frame.
    for (ObjectRef& p : puppets_)
        if (p) {
            p->setActive(false);
            e.destroy(*p);
        }
    for (ObjectRef& m : markers_)
        if (m) {
            m->setActive(false);
            e.destroy(*m);
        }
    puppets_.clear();
    markers_.clear();
    for (Ref<MeshRenderer>& r : hidden_)
        if (r) r->setEnabled(true);
    hidden_.clear();
    if (orbit) orbit->end();
    if (GameObject* view = replayInterface.get()) view->setActive(false);
    if (GameObject* play = playInterface.get()) play->setActive(playInterfaceWasActive_);
    e.time().timeScale = savedTimeScale_;
}

void ReplayPlayer::playPauseReplay() {
    if (!open_) return;
    if (!playing_ && cursor_ >= duration_) cursor_ = 0;  // at the end, play starts over
    playing_ = !playing_;
    refreshControls();
}

void ReplayPlayer::timelineMoved(float seconds) {
    if (!open_ || std::abs(seconds - cursor_) < 1e-4f) return;
    playing_ = false;  // a drag on the timeline holds the replay where it is let go
    scrubTo(seconds);
}

void ReplayPlayer::setSpeed(float speed) {
    speed_ = speed;
    refreshControls();
}

void ReplayPlayer::scrubTo(float seconds) {
    if (!open_) return;
    cursor_ = std::clamp(seconds, 0.0f, duration_);
    showFrame(int(std::lround(cursor_ / kStep)));
    refreshControls();
}

void ReplayPlayer::Update() {
    if (!open_ || !playing_) return;
    const float next = cursor_ + engine().time().unscaledDeltaTime * speed_;
    if (next >= duration_) playing_ = false;
    scrubTo(next);
}

void ReplayPlayer::OnDestroy() {
    if (open_) closeReplay();
}

void ReplayPlayer::refreshControls() {
    if (timeline) timeline->setValueWithoutNotify(cursor_);
    if (timeText) timeText->text = clock(cursor_) + " / " + clock(duration_) + "   " + speedName(speed_);
    if (playText) playText->text = playing_ ? "Pause" : "Play";
}

GameObject* ReplayPlayer::puppetOf(uint32_t track) const {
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
    puppets_[track] = p;
    return p;
}

GameObject& ReplayPlayer::effectMarker(std::size_t index) {
    if (markers_.size() <= index) markers_.resize(index + 1);
    if (GameObject* m = markers_[index].get()) return *m;
    GameObject& m = engine().createObject("ReplayEffect");
    auto& r = m.addComponent<MeshRenderer>(MeshKind::Sphere,
                                           std::make_shared<Material>("ReplayEffect", Color(1, 0.5f, 0.1f, 1)));
    r.castShadows = false;
    markers_[index] = m;
    return m;
}

void ReplayPlayer::showFrame(int index) {
    const auto& buffer = recorder->buffer();
    index = std::clamp(index, 0, buffer.size() - 1);
    shown_ = index;
    const ReplayBuffer::Frame& frame = buffer.at(index);
    if (!burning_) {
        burning_ = std::make_shared<Material>("ReplayBurning", Color(0.35f, 0.12f, 0.04f, 1));
        burning_->emission = 0.6f;
    }
    std::vector<char> shown(puppets_.size(), 0);
    for (const ReplayBuffer::Pose& pose : frame.poses) {
        const uint32_t track = pose.track & ~ReplayBuffer::kBurning;
        GameObject& p = puppet(track);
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
    for (std::size_t i = 0; i < frame.effects.size(); ++i) {
        const ReplayBuffer::Effect& fx = frame.effects[i];
        GameObject& m = effectMarker(i);
        m.transform().setPosition(fx.position);
        // A glowing ball where the effect showed, no bigger than a piece, so that it marks and never hides.
        m.transform().setLocalScale(Vec3(std::clamp(fx.size, 0.2f, 1.0f)));
        auto* r = m.getComponent<MeshRenderer>();
        const Color solid(fx.color.x, fx.color.y, fx.color.z, 1);
        if (r->material().color != solid) {
            r->material().color = solid;
            r->material().emission = 1;
        }
        if (!m.activeSelf()) m.setActive(true);
    }
    for (std::size_t i = frame.effects.size(); i < markers_.size(); ++i)
        if (markers_[i] && markers_[i]->activeSelf()) markers_[i]->setActive(false);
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
