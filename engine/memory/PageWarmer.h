#pragma once
// Brings fresh memory in ahead of its first writes: a thread of its own touches a block's pages slot by slot,
// a fixed number of slots ahead of the slot its owner writes next, so that the owner's first writes into a
// slot never wait for the system to supply fresh pages. Slots are handed over one at a time: a slot is
// written by the thread or by the owner, never by both. Where there are no threads (the browser), the owner's
// own writes bring the pages in.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rubble {

class PageWarmer {
  public:
    // `touch(slot)` writes one byte into each page of the slot's memory; it runs on the warming thread.
    PageWarmer(int slots, int lead, std::function<void(int)> touch);
    ~PageWarmer();
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

    // Before the owner's first write into `slot`: waits while the thread is touching it (a few
    // microseconds at most), keeps the thread from starting on it, and asks for the next slots.
    void claim(int slot);
    // Writes one byte into each page of [data, data + bytes).
    static void touchPages(void* data, std::size_t bytes);

  private:
    enum State : unsigned char { kCold, kWarming, kWarm, kClaimed };
    void run();

    const int slots_;
    [[maybe_unused]] const int lead_;  // the browser has no thread to ask
    std::function<void(int)> touch_;
    std::unique_ptr<std::atomic<unsigned char>[]> state_;
    [[maybe_unused]] int asked_ = 0;  // slots asked of the thread so far (owner's side)
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable wake_;
    int wanted_ = 0;  // under mutex_
    bool stop_ = false;
    std::thread thread_;
#endif
};

}  // namespace rubble
