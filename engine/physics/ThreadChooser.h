#pragma once
// Internal to engine/physics: whether the coming step runs on the pool's threads or on the calling thread
// alone. Threads pay while the machine gives them cores and a step has work to share; on a busy machine
// (or a phone's slow cores) a step waits for its slowest worker and costs more than on one thread. The
// world steps to the same bits either way, so the choice is made by measuring: every kTryEvery steps that
// could use threads, two steps in a row run one on threads and one alone, and their times per awake body
// (two steps in a row do much the same work) give a ratio, averaged over the pairs, that picks the mode of
// the steps between.
#include <cstdint>

namespace rubble::detail {

class ThreadChooser {
  public:
    // Threads for a step that could use `wanted` (more than one): `wanted` or 1.
    int pick(int wanted);
    // The step just picked took `seconds` with `awakeBodies` bodies awake before it.
    void record(double seconds, int awakeBodies);

    static constexpr uint32_t kTryEvery = 100;
    static constexpr double kPays = 0.9;  // threads win at 90 % of the time alone or less

  private:
    uint32_t steps_ = 0;
    double onThreads_ = 0;  // the last pair's step on threads, per awake body
    double ratio_ = -1;     // threads' time over one thread's, averaged; below zero until measured
};

}  // namespace rubble::detail
