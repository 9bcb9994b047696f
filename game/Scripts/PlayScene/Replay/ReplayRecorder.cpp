#include "game/Scripts/PlayScene/Replay/ReplayRecorder.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/PlayScene/ElementScript.h"

namespace rubble {

std::size_t ReplayRecorder::bytes() const {
    std::size_t settings = 0;
    for (const Track& t : tracks_) settings += t.parts.capacity() * sizeof(Part);
    for (const EffectTrack& t : effectTracks_)
        settings += t.settings ? sizeof(ParticleSystem) + 2 * sizeof(void*) : 0;
    return buffer_.bytes() + tracks_.capacity() * sizeof(Track) + freeTracks_.capacity() * sizeof(uint32_t) +
           lastOrder_.capacity() * sizeof(lastOrder_[0]) +
           trackBySerial_.size() * (sizeof(uint64_t) + sizeof(uint32_t) + 2 * sizeof(void*)) +
           trackBySerial_.bucket_count() * sizeof(void*) + effectTracks_.capacity() * sizeof(EffectTrack) +
           settings + freeEffectTracks_.capacity() * sizeof(uint32_t) +
           effectTrackOf_.size() * (2 * sizeof(void*) + sizeof(uint32_t) + sizeof(void*)) +
           effectTrackOf_.bucket_count() * sizeof(void*) +
           lastEffectOrder_.capacity() * sizeof(lastEffectOrder_[0]);
}

namespace {

bool drawsItself(const GameObject& o) {
    const auto* r = o.getComponent<MeshRenderer>();
    return r && r->enabled() && o.activeInHierarchy();
}

// What shows of a body: its own mesh, or else the mesh of its first child that has one (a capsule, a rocket).
GameObject* drawnPartOf(GameObject& body) {
    if (drawsItself(body)) return &body;
    for (GameObject* child : body.children())
        if (drawsItself(*child)) return child;
    return nullptr;
}

// Every other mesh that moves with `body` (its further renderers, and those of children that are not bodies
// of their own), placed relative to `drawn`, the object whose pose the recording keeps.
void collectParts(const GameObject& body, const GameObject& drawn, const MeshRenderer* primary,
                  std::vector<ReplayRecorder::Part>& parts) {
    const Transform& d = drawn.transform();
    const Quat toDrawn = glm::inverse(d.rotation());
    const Vec3 drawnScale = d.lossyScale();
    auto visit = [&](auto& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        for (MeshRenderer* r : o.getComponents<MeshRenderer>()) {
            if (r == primary || !r->enabled()) continue;
            const Transform& t = o.transform();
            parts.push_back({Ref<MeshRenderer>(r), r->mesh, r->sharedMaterial(), r->localOffset,
                             r->localScale, (toDrawn * (t.position() - d.position())) / drawnScale,
                             t.lossyScale() / drawnScale, glm::normalize(toDrawn * t.rotation())});
        }
        for (const GameObject* child : o.children())
            if (!child->getComponent<Rigidbody>()) self(self, *child);
    };
    visit(visit, body);
}

}  // namespace

uint32_t ReplayRecorder::trackOf(GameObject& o) {
    auto it = trackBySerial_.find(o.serial());
    if (it != trackBySerial_.end()) return it->second;
    uint32_t index;
    if (!freeTracks_.empty()) {
        index = freeTracks_.back();
        freeTracks_.pop_back();
    } else {
        if (tracks_.size() >= kMaxTracks) return UINT32_MAX;
        index = uint32_t(tracks_.size());
        tracks_.emplace_back();
    }
    Track& t = tracks_[index];
    const MeshRenderer* r = o.getComponent<MeshRenderer>();
    t.source = o;
    t.mesh = r->mesh;
    t.material = r->sharedMaterial();
    t.meshOffset = r->localOffset;
    t.meshScale = r->localScale;
    t.parts.clear();
    GameObject& body = o.getComponent<Rigidbody>() || !o.parent() ? o : *o.parent();
    collectParts(body, o, r, t.parts);
    t.used = true;
    trackBySerial_[o.serial()] = index;
    return index;
}

// An effect is known by its system. A system's memory can go to a new one once its object is gone, so
// the object is checked too.
uint32_t ReplayRecorder::effectTrackOf(const ParticleSystem& system) {
    auto it = effectTrackOf_.find(&system);
    if (it != effectTrackOf_.end()) {
        if (effectTracks_[it->second].source.get() == &system.gameObject()) return it->second;
        effectTrackOf_.erase(it);
    }
    uint32_t index;
    if (!freeEffectTracks_.empty()) {
        index = freeEffectTracks_.back();
        freeEffectTracks_.pop_back();
    } else {
        if (effectTracks_.size() >= kMaxEffectTracks) return UINT32_MAX;
        index = uint32_t(effectTracks_.size());
        effectTracks_.emplace_back();
    }
    EffectTrack& t = effectTracks_[index];
    t.source = system.gameObject();
    t.system = &system;
    t.settings = std::make_shared<const ParticleSystem>(system);
    t.seed = system.startSeed();
    t.used = true;
    effectTrackOf_[&system] = index;
    return index;
}

namespace {

struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// A transform's world position, rotation and scale in one walk up its parents, with the transform's own
// sums, so that they are the same to the bit as what the effect itself reads.
WorldPose worldPoseOf(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
    const WorldPose up = worldPoseOf(*p);
    return {up.position + up.rotation * (up.scale * t.localPosition()),
            glm::normalize(up.rotation * t.localRotation()), up.scale * t.localScale()};
}

}  // namespace

// Effects come in the same order step after step, so the track of the effect at the same place as last
// step is tried before the table.
void ReplayRecorder::recordEffect(const ParticleSystem& system, uint64_t step, std::size_t place,
                                  bool& full) {
    const uint64_t serial = system.gameObject().serial();
    uint32_t index;
    if (place < lastEffectOrder_.size() && lastEffectOrder_[place].first == serial) {
        index = lastEffectOrder_[place].second;
    } else {
        index = effectTrackOf(system);
        if (place >= lastEffectOrder_.size()) lastEffectOrder_.resize(place + 1);
        lastEffectOrder_[place] = {serial, index};
    }
    if (index == UINT32_MAX) {
        full = true;
        return;
    }
    effectTracks_[index].lastStep = step;
    const WorldPose pose = worldPoseOf(system.transform());
    full |= !buffer_.addEffect({pose.position, pose.rotation, pose.scale, system.startLifetime,
                                system.emissionRate, uint32_t(system.ticks()),
                                index | (system.isPlaying() ? ReplayBuffer::kPlaying : 0)});
}

// A track whose body left every kept frame is free for a new body.
void ReplayRecorder::dropStaleTracks() {
    if (buffer_.empty()) return;
    lastOrder_.clear();  // they may name a track that is freed here
    lastEffectOrder_.clear();
    const uint64_t oldest = buffer_.at(0).step;
    for (uint32_t i = 0; i < effectTracks_.size(); ++i) {
        EffectTrack& t = effectTracks_[i];
        if (!t.used || t.lastStep >= oldest) continue;
        if (auto it = effectTrackOf_.find(t.system); it != effectTrackOf_.end() && it->second == i)
            effectTrackOf_.erase(it);
        t = EffectTrack{};
        freeEffectTracks_.push_back(i);
    }
    for (uint32_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.used || t.lastStep >= oldest) continue;
        if (t.source)
            trackBySerial_.erase(t.source->serial());
        else
            for (auto it = trackBySerial_.begin(); it != trackBySerial_.end(); ++it)
                if (it->second == i) {
                    trackBySerial_.erase(it);
                    break;
                }
        t = Track{};
        freeTracks_.push_back(i);
    }
}

// World poses of the children of one parent, with the parent's pose worked out once for all of them (a
// level's pieces share their level's root). The sums are the transform's own, so the poses are the same.
class ReplayRecorder::PoseReader {
  public:
    ReplayBuffer::Pose read(const Transform& t) {
        const Transform* p = t.parent();
        if (!p) return {t.localPosition(), t.localRotation(), t.localScale(), 0};
        if (p != parent_) {
            parent_ = p;
            position_ = p->position();
            rotation_ = p->rotation();
            scale_ = p->lossyScale();
        }
        return {position_ + rotation_ * (scale_ * t.localPosition()),
                glm::normalize(rotation_ * t.localRotation()), scale_ * t.localScale(), 0};
    }

  private:
    const Transform* parent_ = nullptr;
    Vec3 position_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1, 1, 1};
};

// Bodies come in the same order step after step, so the track of the body at the same place as last
// step is tried before the table.
uint32_t ReplayRecorder::cachedTrackOf(GameObject& o, std::size_t place) {
    if (place < lastOrder_.size() && lastOrder_[place].first == o.serial()) return lastOrder_[place].second;
    const uint32_t index = trackOf(o);
    if (place >= lastOrder_.size()) lastOrder_.resize(place + 1);
    lastOrder_[place] = {o.serial(), index};
    return index;
}

// The sound events raised since the last step belong to this one; those of steps the ring no longer holds
// go. Events from before the first step (the scene's opening) are not the recording's.
void ReplayRecorder::recordSounds(uint64_t step) {
    AudioSystem* audio = engine().system<AudioSystem>();
    if (!audio) return;
    if (soundsStarted_)
        for (std::string& event : audio->eventsSince(soundsSeen_))
            sounds_.push_back({step, std::move(event)});
    soundsStarted_ = true;
    soundsSeen_ = audio->eventCount();
    const uint64_t oldest = buffer_.at(0).step;
    while (!sounds_.empty() && sounds_.front().step < oldest) sounds_.pop_front();
}

void ReplayRecorder::recordNow() {
    const Engine& e = engine();
    buffer_.begin(e.time().time);
    const uint64_t step = buffer_.stepsRecorded() - 1;
    recordSounds(step);
    bool full = false;
    PoseReader poses;
    std::size_t place = 0, effectPlace = 0;
    for (GameObject* o : e.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        if (const auto* fx = o->getComponent<ParticleSystem>();
            fx && fx->enabled() && (fx->isPlaying() || !fx->particles().empty()))
            recordEffect(*fx, step, effectPlace++, full);
        if (!o->getComponent<Rigidbody>()) continue;
        GameObject* drawn = drawnPartOf(*o);
        if (!drawn) continue;
        const uint32_t index = cachedTrackOf(*drawn, place++);
        if (index == UINT32_MAX) {
            full = true;
            continue;
        }
        tracks_[index].lastStep = step;
        const auto* fire = o->getComponent<ElementScript>();
        ReplayBuffer::Pose pose = poses.read(drawn->transform());
        pose.track = index | (fire && fire->isBurning ? ReplayBuffer::kBurning : 0);
        full |= !buffer_.addPose(pose);
    }
    if (full && !warnedFull_) {
        warnedFull_ = true;
        engine().log().warning("The replay keeps " + std::to_string(ReplayBuffer::kPosesPerFrame) +
                               " bodies and " + std::to_string(ReplayBuffer::kEffectsPerFrame) +
                               " effects a step; the rest are left out of it");
    }
    if (step % 50 == 0) dropStaleTracks();
}

}  // namespace rubble
