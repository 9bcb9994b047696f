#pragma once
// Per-address token buckets: each address may spend `burst` requests at once and earns them back at
// `perMinute`. A rate of 0 turns the limit off.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rubble::server {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // New rates for the buckets as they stand (a reload keeps what each address has spent).
    void configure(double perMinute, double burst);
    // Takes one token for `address`; false when its bucket is empty.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void forgetIdle(Clock::time_point now);

    std::atomic<bool> enabled_{false};  // read without the lock: an unlimited server never waits for it
    std::mutex mutex_;
    double perSecond_ = 0;
    double burst_ = 0;
    std::unordered_map<std::string, Bucket> buckets_;
    std::size_t pruneAbove_ = 10000;  // the count that sets off the next sweep
};

}  // namespace rubble::server
