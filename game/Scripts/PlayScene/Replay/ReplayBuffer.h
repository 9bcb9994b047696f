#pragma once
// The last seconds of play, one frame per physics step: the pose of every recorded body and the effects
// that showed, kept in a ring of fixed length whose memory is bounded by its slot counts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/Math.h"
#include "engine/memory/PageWarmer.h"

namespace rubble {

class ReplayBuffer {
  public:
    static constexpr int kFrames = 750;             // 15 s at 50 steps a second
    static constexpr int kPosesPerFrame = 750;      // 600 pieces and 150 launched objects
    static constexpr int kEffectsPerFrame = 128;    // flames, explosions and smoke
    static constexpr uint32_t kBurning = 1u << 31;  // marks a pose whose body was on fire
    static constexpr uint32_t kPlaying = 1u << 31;  // marks an effect that was emitting

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        uint32_t track;  // which body (see ReplayRecorder's tracks), kBurning or-ed in
    };
    // A particle effect as it stood at the step: where its object was, the settings that the game changes
    // while it plays, and how far it had run. With the effect's other settings and seed (kept once in its
    // track) that is enough to run its particles again to the same state.
    struct Effect {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        float
            lifetime;  // the effect's start lifetime and emission rate then (a fire's burn steps change them)
        float rate;
        uint32_t ticks;  // particle ticks run since it was shown
        uint32_t track;  // which effect (see ReplayRecorder's effect tracks), kPlaying or-ed in
    };
    struct Frame {
        double time = 0;    // game time of the step
        uint64_t step = 0;  // how many steps were recorded before this one
        std::span<const Pose> poses;
        std::span<const Effect> effects;
    };

    ReplayBuffer();

    // Starts the next frame, overwriting the oldest once the ring is full.
    void begin(double time);
    // Adds to the frame begun last; false (nothing added) once its slots are full.
    bool addPose(const Pose& pose);
    bool addEffect(const Effect& effect);

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Frame `i` counted from the oldest kept (0) to the newest (size() - 1).
    Frame at(int i) const;
    uint64_t stepsRecorded() const { return next_; }
    // Bytes the ring holds at most, and bytes it holds now.
    static std::size_t boundBytes();
    std::size_t bytes() const;

  private:
    struct Slot {
        double time = 0;
        uint64_t step = 0;
        int poses = 0;
        int effects = 0;
    };
    // All slots' storage in one piece, taken once: recording never allocates. Its pages come in while the
    // ring first fills, a second ahead of the recording, on the warmer's thread.
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<Pose[]> poses_;
    std::unique_ptr<Effect[]> effects_;
    PageWarmer warmer_;
    int head_ = 0;  // where the oldest frame is
    int count_ = 0;
    int current_ = -1;  // the slot begun last
    uint64_t next_ = 0;
};

}  // namespace rubble
