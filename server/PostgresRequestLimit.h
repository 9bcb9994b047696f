#pragma once
// Each address's request allowance shared by every server on one PostgreSQL database, without a database
// write per request. Each server decides in memory, on its view of the address's bucket, and every
// kSettleInterval one statement settles the requests it let through since the last time (all addresses at
// once) with the bucket in the database (table request_allowances), which answers each bucket as it now
// stands for all servers together; that becomes the new view.
//
// The overshoot is bounded: between two settlements a server only knows what the others had spent by the
// last one, so in the interval in which an address's allowance runs out each other server may still let
// through what its own view holds, at most one burst. What goes beyond the allowance is a debt in the
// database (down to minus one burst), which the address earns back before any server serves it again: over
// any stretch longer than an interval, the address gets its rate.
//
// While the database cannot be reached each server goes on limiting alone, and settles what it counted once
// the database answers again.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/PostgresConnection.h"
#include "server/RequestLimit.h"

namespace rubble::server {

class PostgresRequestLimit final : public RequestLimit {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSettleInterval{100};

    explicit PostgresRequestLimit(std::shared_ptr<PgPool> pool);
    ~PostgresRequestLimit() override;
    PostgresRequestLimit(const PostgresRequestLimit&) = delete;
    PostgresRequestLimit& operator=(const PostgresRequestLimit&) = delete;

    void configure(double perMinute, double burst) override;
    bool allow(const std::string& address) override;

  private:
    // This server's view of one address's bucket: its tokens at `at`, and the requests it let through that
    // the database has not been told of yet.
    struct View {
        double tokens = 0;
        Clock::time_point at;
        double unsettled = 0;
    };
    void settleEvery();
    void settle();
    void forgetFull(Clock::time_point now);

    std::shared_ptr<PgPool> pool_;
    std::atomic<bool> enabled_{false};  // read without the lock: an unlimited server never waits for it
    std::mutex mutex_;
    double perSecond_ = 0;
    double burst_ = 1;
    std::unordered_map<std::string, View> views_;
    std::vector<std::string> toSettle_;  // the addresses with unsettled requests, each once
    std::size_t pruneAbove_ = 10000;
    unsigned settlements_ = 0;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread settler_;
};

}  // namespace rubble::server
