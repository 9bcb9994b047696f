#pragma once
// The users in a PostgreSQL database that several servers share. Lookups go through this server's bounded
// cache (server/UserCache.h) and read the database on a miss; another server's change (an upload counted)
// shows here within kCacheSeconds, the age after which a cached copy is read afresh; a registration checks
// the day's quota and the name under a database lock that every server takes, so the quota holds for all of
// them together.
#include <atomic>
#include <memory>

#include "server/PostgresAllowance.h"
#include "server/PostgresConnection.h"
#include "server/UserStore.h"

namespace rubble::server {

class PostgresUserStore final : public UserStore {
  public:
    static constexpr int kCacheSeconds = 1;

    PostgresUserStore(std::shared_ptr<PgPool> pool, std::size_t cachedUsers = kCachedUsers)
        : pool_(std::move(pool)), cache_(cachedUsers, std::chrono::seconds(kCacheSeconds)) {}

    std::optional<User> findById(std::string_view id) override;
    RegisterResult registerUser(std::string_view name, std::int64_t dailyQuota,
                                std::int64_t nowUnix) override;
    std::int64_t userCount() override;
    bool readOnly() const override { return false; }  // a refused write says so (server/PostgresLevelStore.h)
    void noteUpload(std::string_view id) override { cache_.forget(id); }
    void configureRegistrations(double perHour) override { registrationsPerHour_ = perHour; }
    bool allowRegistration(std::string_view address) override {
        return spendAllowance(*pool_, "register:" + std::string(address), registrationsPerHour_);
    }

  private:
    std::shared_ptr<PgPool> pool_;
    UserCache cache_;
    std::atomic<double> registrationsPerHour_{0};
};

}  // namespace rubble::server
