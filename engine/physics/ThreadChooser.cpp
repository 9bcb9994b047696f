#include "engine/physics/ThreadChooser.h"

#include <algorithm>

namespace rubble::detail {

namespace {

constexpr double kWeight = 0.3;  // of a new pair in the average

}  // namespace

int ThreadChooser::pick(int wanted) {
    const uint32_t phase = steps_++ % kTryEvery;
    if (phase == 0) return wanted;  // the pair: threads first,
    if (phase == 1) return 1;       // then alone
    return ratio_ >= 0 && ratio_ <= kPays ? wanted : 1;
}

void ThreadChooser::record(double seconds, int awakeBodies) {
    const double perBody = seconds / double(std::max(awakeBodies, 1));
    const uint32_t phase = (steps_ - 1) % kTryEvery;
    if (phase == 0) onThreads_ = perBody;
    if (phase != 1 || perBody <= 0) return;
    const double ratio = onThreads_ / perBody;
    ratio_ = ratio_ < 0 ? ratio : ratio_ + (ratio - ratio_) * kWeight;
}

}  // namespace rubble::detail
