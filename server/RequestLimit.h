#pragma once
// Each address's request allowance (a token bucket: `burst` requests at once, earned back at `perMinute`),
// whatever database the server runs on. One SQLite database serves one server: its buckets live in that
// server's memory (LocalRequestLimit). Servers sharing a PostgreSQL database count in memory too and settle
// their counts with the database in batches (server/PostgresRequestLimit.h), so that the allowance holds for
// all of them together without a database write per request. Safe from any thread.
#include <string>

#include "server/RateLimiter.h"

namespace rubble::server {

class RequestLimit {
  public:
    virtual ~RequestLimit() = default;
    // New rates for the buckets as they stand (a reload keeps what each address has spent); a rate of 0
    // turns the limit off.
    virtual void configure(double perMinute, double burst) = 0;
    // Takes one request from `address`'s allowance; false when it is spent.
    virtual bool allow(const std::string& address) = 0;
};

class LocalRequestLimit final : public RequestLimit {
  public:
    void configure(double perMinute, double burst) override { buckets_.configure(perMinute, burst); }
    bool allow(const std::string& address) override { return buckets_.allow(address); }

  private:
    RateLimiter buckets_;
};

}  // namespace rubble::server
