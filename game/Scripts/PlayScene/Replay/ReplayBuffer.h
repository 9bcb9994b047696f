#pragma once
// The last seconds of play, one frame per physics step: the pose of every recorded body and the effects
// that showed, kept in a ring of fixed length whose memory is bounded by its slot counts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace rubble {

class ReplayBuffer {
  public:
    static constexpr int kFrames = 750;            // 15 s at 50 steps a second
    static constexpr int kPosesPerFrame = 750;     // 600 pieces and 150 launched objects
    static constexpr int kEffectsPerFrame = 128;   // flames, explosions and smoke
    static constexpr uint32_t kBurning = 1u << 31;  // marks a pose whose body was on fire

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        uint32_t track;  // which body (see ReplayRecorder's tracks), kBurning or-ed in
    };
    struct Effect {
        Vec3 position;
        float size;
        Color color;
    };
    struct Frame {
        double time = 0;    // game time of the step
        uint64_t step = 0;  // how many steps were recorded before this one
        std::vector<Pose> poses;
        std::vector<Effect> effects;
    };

    // Starts the next frame, overwriting the oldest once the ring is full.
    Frame& begin(double time);
    // Adds to the frame begun last; false (nothing added) once its slots are full.
    bool addPose(const Pose& pose);
    bool addEffect(const Effect& effect);

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Frame `i` counted from the oldest kept (0) to the newest (size() - 1).
    const Frame& at(int i) const;
    uint64_t stepsRecorded() const { return next_; }
    // Bytes the ring holds at most, and bytes it holds now.
    static std::size_t boundBytes();
    std::size_t bytes() const;
    void clear();

  private:
    std::vector<Frame> ring_ = std::vector<Frame>(kFrames);
    int head_ = 0;  // where the oldest frame is
    int count_ = 0;
    uint64_t next_ = 0;
    Frame* current_ = nullptr;
};

}  // namespace rubble
