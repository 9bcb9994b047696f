#pragma once
// Internal to engine/physics: whether the coming step runs on the pool's threads or on the calling thread
// alone. Threads pay while the machine gives them cores and a step has work to share; on a busy machine
// (or a phone's slow cores) a step waits for its slowest worker and costs more than on one thread. The
// world steps to the same bits either way, so the choice is made by measuring: each mode's time per awake
// body is averaged over the steps it ran, and now and then a step tries the other mode.
#include <cstdint>

namespace rubble::detail {

class ThreadChooser {
  public:
    // Threads for a step that could use `wanted` (more than one): `wanted` or 1.
    int pick(int wanted);
    // The step just run took `seconds` on `threads` threads with `awakeBodies` bodies awake before it.
    void record(int threads, double seconds, int awakeBodies);

    static constexpr int kTryEvery = 240;  // steps between tries of the mode not in use

  private:
    double single_ = -1;  // average seconds per awake body on one thread; below zero while unknown
    double shared_ = -1;  // the same on threads
    uint32_t steps_ = 0;
};

}  // namespace rubble::detail
