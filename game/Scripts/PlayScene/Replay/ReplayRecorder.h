#pragma once
// Records, every physics step, the pose of each active body that is drawn (the pieces and whatever was
// launched) and the particle effects that show, into the ring of the last fifteen seconds.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/PlayScene/Replay/ReplayBuffer.h"

namespace rubble {

class ReplayRecorder : public Component {
    RUBBLE_COMPONENT(ReplayRecorder)
  public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder& o) : Component(o) {}  // a clone starts with an empty recording

    // A further mesh fixed to a recorded body (a vehicle's cab, blade, wheels), placed relative to the
    // drawn object as it stood when the track was made.
    struct Part {
        Ref<MeshRenderer> live;  // stepped aside for the stand-in while the replay shows
        MeshKind mesh = MeshKind::Box;
        std::shared_ptr<Material> material;
        Vec3 meshOffset{0, 0, 0}, meshScale{1, 1, 1};
        Vec3 position{0, 0, 0}, scale{1, 1, 1};
        Quat rotation{1, 0, 0, 0};
    };
    // How a recorded body is drawn; kept while any kept frame still shows it. A piece has one mesh; a
    // body built of several has the rest in `parts`.
    struct Track {
        ObjectRef source;
        MeshKind mesh = MeshKind::Box;
        std::shared_ptr<Material> material;
        Vec3 meshOffset{0, 0, 0};
        Vec3 meshScale{1, 1, 1};
        std::vector<Part> parts;
        uint64_t lastStep = 0;
        bool used = false;
    };
    static constexpr std::size_t kMaxTracks = 4096;
    // A recorded particle effect: its settings and seed as it was first seen, kept while any kept frame
    // still shows it. The settings that change while an effect plays are in each frame's record.
    struct EffectTrack {
        ObjectRef source;
        const ParticleSystem* system = nullptr;  // its key in the table, never followed
        std::shared_ptr<const ParticleSystem> settings;
        uint32_t seed = 0;
        uint64_t lastStep = 0;
        bool used = false;
    };
    static constexpr std::size_t kMaxEffectTracks = 2048;

    const ReplayBuffer& buffer() const { return buffer_; }
    const Track& track(uint32_t index) const { return tracks_.at(index & ~ReplayBuffer::kBurning); }
    std::size_t trackCount() const { return tracks_.size(); }
    const EffectTrack& effectTrack(uint32_t index) const {
        return effectTracks_.at(index & ~ReplayBuffer::kPlaying);
    }
    std::size_t effectTrackCount() const { return effectTracks_.size(); }
    // Everything the recording holds now: the ring and the track table.
    std::size_t bytes() const;
    // Records the scene as it stands now (the physics step does this).
    void recordNow();
    // A sound event raised during play, by the step it was recorded with; kept while that step is.
    struct SoundMark {
        uint64_t step;
        std::string event;
    };
    const std::deque<SoundMark>& sounds() const { return sounds_; }

  protected:
    void FixedUpdate() override { recordNow(); }

  private:
    class PoseReader;
    uint32_t trackOf(GameObject& o);
    uint32_t cachedTrackOf(GameObject& o, std::size_t place);
    uint32_t effectTrackOf(const ParticleSystem& system);
    void recordEffect(const ParticleSystem& system, uint64_t step, std::size_t place, bool& full);
    void dropStaleTracks();
    void recordSounds(uint64_t step);

    ReplayBuffer buffer_;
    std::vector<Track> tracks_;
    std::vector<uint32_t> freeTracks_;
    std::unordered_map<uint64_t, uint32_t> trackBySerial_;
    std::vector<std::pair<uint64_t, uint32_t>> lastOrder_;  // serial and track of each body of the last step
    std::vector<EffectTrack> effectTracks_;
    std::vector<uint32_t> freeEffectTracks_;
    std::unordered_map<const ParticleSystem*, uint32_t> effectTrackOf_;
    // Object serial and track of each effect of the last step, in the order they came.
    std::vector<std::pair<uint64_t, uint32_t>> lastEffectOrder_;
    bool warnedFull_ = false;
    std::deque<SoundMark> sounds_;
    std::size_t soundsSeen_ = 0;  // the sound journal's count when last read
    bool soundsStarted_ = false;
};

}  // namespace rubble
