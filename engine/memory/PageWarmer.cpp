/*
 * Runs a thread that touches slots in ascending order, up to a limit the owner raises as it goes.
 * claim() moves that limit, wanted_, under the mutex and wakes run(), which touches outside the
 * lock. One compare-and-swap on a slot's state settles who gets it: from kCold to kWarming for the
 * thread, or to kClaimed for the owner.
 */
#include "engine/memory/PageWarmer.h"

#include <algorithm>

namespace rubble {

PageWarmer::PageWarmer(int slots, int lead, std::function<void(int)> touch)
    : slots_(slots),
      lead_(lead),
      touch_(std::move(touch)),
      state_(std::make_unique<std::atomic<unsigned char>[]>(std::size_t(slots))) {
    for (int i = 0; i < slots_; ++i) state_[std::size_t(i)].store(kCold, std::memory_order_relaxed);
#ifndef __EMSCRIPTEN__
    asked_ = wanted_ = std::min(lead_, slots_);
    thread_ = std::thread([this] { run(); });
#endif
}

PageWarmer::~PageWarmer() {
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
#endif
}

void PageWarmer::touchPages(void* data, std::size_t bytes) {
    if (bytes == 0) return;
    auto* p = static_cast<volatile unsigned char*>(data);
    constexpr std::size_t kPage = 4096;  // the smallest page there is: every page gets a write
    for (std::size_t i = 0; i < bytes; i += kPage) p[i] = 0;
    // The stride counts from data, which may start mid-page: 5000 bytes from offset 4000 reach a
    // third page that only this write touches.
    p[bytes - 1] = 0;
}

void PageWarmer::claim(int slot) {
    if (slot < 0 || slot >= slots_) return;
    auto& state = state_[std::size_t(slot)];
    unsigned char cold = kCold;
    // A failed swap means the thread got here first. Reading kWarm with acquire puts its zero
    // writes before the owner's own.
    if (!state.compare_exchange_strong(cold, kClaimed, std::memory_order_acq_rel))
        while (state.load(std::memory_order_acquire) == kWarming) std::this_thread::yield();
#ifndef __EMSCRIPTEN__
    // Asked for in batches of half the lead, so that the thread is woken now and then, not every slot.
    const int want = std::min(slot + 1 + lead_, slots_);
    // With lead 8 and 100 slots, asked_ starts at 8 and claim(3) is the first to wake the thread,
    // for 12. The second test asks for a last batch smaller than half the lead.
    if (want >= asked_ + std::max(1, lead_ / 2) || (want == slots_ && asked_ < slots_)) {
        {
            std::lock_guard lock(mutex_);
            wanted_ = want;
        }
        asked_ = want;
        wake_.notify_one();
    }
#endif
}

void PageWarmer::run() {
#ifndef __EMSCRIPTEN__
    int next = 0;
    while (next < slots_) {
        int want;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || wanted_ > next; });
            if (stop_) return;
            want = wanted_;
        }
        for (; next < want; ++next) {
            auto& state = state_[std::size_t(next)];
            unsigned char cold = kCold;
            if (!state.compare_exchange_strong(cold, kWarming, std::memory_order_acq_rel)) continue;
            touch_(next);
            state.store(kWarm, std::memory_order_release);
        }
    }
#endif
}

}  // namespace rubble
