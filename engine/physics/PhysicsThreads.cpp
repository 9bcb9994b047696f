#include "engine/physics/PhysicsThreads.h"

#include <LinearMath/btThreads.h>

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace rubble::physics_threads {

namespace {

int chosen = 0;

// The cores this process may run on (a CPU mask, as `taskset` sets, counts), not the machine's.
int ownCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

// Bullet's pool, made on first need and kept for the program (Bullet has no way to end it cleanly while
// worlds may still step on it). Null where Bullet is built without threads.
btITaskScheduler* pool() {
    static btITaskScheduler* const made = btCreateDefaultTaskScheduler();
    return made;
}

}  // namespace

void setCount(int threads) {
    chosen = std::max(threads, 0);
}

bool countIsSet() {
    return chosen > 0;
}

int defaultCount() {
    return std::clamp(ownCores(), 1, 4);
}

int available() {
#if BT_THREADSAFE
    if (btITaskScheduler* p = pool()) return p->getMaxNumThreads();
#endif
    return 1;
}

int count() {
    const int wanted = chosen > 0 ? chosen : defaultCount();
    return wanted == 1 ? 1 : std::min(wanted, available());
}

int forNewWorld() {
    const int threads = count();
    use(threads);
    return threads;
}

void use(int threads) {
    btITaskScheduler* p = threads > 1 ? pool() : nullptr;
    if (!p) {
        btSetTaskScheduler(btGetSequentialTaskScheduler());
        return;
    }
    if (p->getNumThreads() != threads) p->setNumThreads(threads);
    btSetTaskScheduler(p);
}

}  // namespace rubble::physics_threads
