#include "server/RateLimiter.h"

#include <algorithm>

namespace rubble::server {

namespace {
// Above this many addresses, the buckets that have filled up again are dropped (they hold nothing to
// remember).
constexpr std::size_t kPruneAbove = 10000;
}  // namespace

void RateLimiter::configure(double perMinute, double burst) {
    std::lock_guard lock(mutex_);
    perSecond_ = std::max(0.0, perMinute) / 60.0;
    burst_ = std::max(1.0, burst);
    // The buckets stay: a reload must not hand every address a fresh burst. A bucket over a smaller burst
    // is cut down when it is next used.
    enabled_ = perSecond_ > 0;
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (!enabled_) return true;
    std::lock_guard lock(mutex_);
    if (perSecond_ <= 0) return true;
    // A sweep walks every bucket: it runs only when the count has doubled since the last one, so its cost
    // spread over the requests between is constant however many addresses are still busy.
    if (buckets_.size() > pruneAbove_) {
        forgetIdle(now);
        pruneAbove_ = std::max(kPruneAbove, 2 * buckets_.size());
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double earned = std::chrono::duration<double>(now - b.last).count() * perSecond_;
        b.tokens = std::min(burst_, b.tokens + earned);
        b.last = now;
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimiter::forgetIdle(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double earned = std::chrono::duration<double>(now - it->second.last).count() * perSecond_;
        if (it->second.tokens + earned >= burst_)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

}  // namespace rubble::server
