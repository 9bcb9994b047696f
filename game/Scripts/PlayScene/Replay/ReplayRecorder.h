#pragma once
// Records, every physics step, the pose of each active body that is drawn (the pieces and whatever was
// launched) and the particle effects that show, into the ring of the last fifteen seconds.
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

#include "Scripts/PlayScene/Replay/ReplayBuffer.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rubble {

class ReplayRecorder : public Component {
    RUBBLE_COMPONENT(ReplayRecorder)
  public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder& o) : Component(o) {}  // a clone starts with an empty recording

    // How a recorded body is drawn; kept while any kept frame still shows it.
    struct Track {
        ObjectRef source;
        MeshKind mesh = MeshKind::Box;
        std::shared_ptr<Material> material;
        Vec3 meshOffset{0, 0, 0};
        Vec3 meshScale{1, 1, 1};
        uint64_t lastStep = 0;
        bool used = false;
    };
    static constexpr std::size_t kMaxTracks = 4096;

    const ReplayBuffer& buffer() const { return buffer_; }
    const Track& track(uint32_t index) const { return tracks_.at(index & ~ReplayBuffer::kBurning); }
    std::size_t trackCount() const { return tracks_.size(); }
    // Everything the recording holds now: the ring and the track table.
    std::size_t bytes() const;
    // Records the scene as it stands now (the physics step does this).
    void recordNow();

  protected:
    void FixedUpdate() override { recordNow(); }

  private:
    class PoseReader;
    uint32_t trackOf(GameObject& o);
    uint32_t cachedTrackOf(GameObject& o, std::size_t place);
    void dropStaleTracks();

    ReplayBuffer buffer_;
    std::vector<Track> tracks_;
    std::vector<uint32_t> freeTracks_;
    std::unordered_map<uint64_t, uint32_t> trackBySerial_;
    std::vector<std::pair<uint64_t, uint32_t>> lastOrder_;  // serial and track of each body of the last step
    bool warnedFull_ = false;
};

}  // namespace rubble
