#include "engine/physics/PhysicsThreads.h"

#include <LinearMath/btThreads.h>

#include <algorithm>
#include <thread>

namespace rubble::physics_threads {

namespace {

int chosen = 0;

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

int defaultCount() {
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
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
