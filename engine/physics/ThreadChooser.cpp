#include "engine/physics/ThreadChooser.h"

#include <algorithm>

namespace rubble::detail {

namespace {

constexpr double kWeight = 0.2;  // of a new step in its mode's average

void average(double& into, double sample) {
    into = into < 0 ? sample : into + (sample - into) * kWeight;
}

}  // namespace

int ThreadChooser::pick(int wanted) {
    ++steps_;
    if (shared_ < 0) return wanted;  // threads first, then one thread to compare with
    if (single_ < 0) return 1;
    const bool threadsWin = shared_ < single_;
    const bool trying = steps_ % kTryEvery == 0;
    return threadsWin != trying ? wanted : 1;
}

void ThreadChooser::record(int threads, double seconds, int awakeBodies) {
    const double perBody = seconds / double(std::max(awakeBodies, 1));
    average(threads > 1 ? shared_ : single_, perBody);
}

}  // namespace rubble::detail
