#pragma once
// The server's users, whatever database holds them: SQLite embedded in one server (server/SqliteUserStore.h)
// or PostgreSQL shared by several (server/PostgresUserStore.h); server/Storage.h opens the one a --db names.
// Lookups go through a bounded cache of the users looked up lately (server/UserCache.h). Safe to call from
// the server's worker threads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/UserCache.h"

namespace rubble::server {

enum class RegisterOutcome { Created, NameTaken, QuotaExceeded };

struct RegisterResult {
    RegisterOutcome outcome;
    std::string id;  // the new id when Created
};

class UserStore {
  public:
    static constexpr std::size_t kCachedUsers = 100000;  // some 15 MB

    virtual ~UserStore() = default;

    virtual std::optional<User> findById(std::string_view id) = 0;
    // Creates a user unless the name is taken (letter case of ASCII letters ignored) or `dailyQuota` users
    // were already created on the UTC day of `nowUnix`, by this server or any other on the same database.
    // The check and the insert are one transaction.
    virtual RegisterResult registerUser(std::string_view name, std::int64_t dailyQuota,
                                        std::int64_t nowUnix) = 0;
    virtual std::int64_t userCount() = 0;
    // True when the database was opened read-only (its file or its folder cannot be written).
    virtual bool readOnly() const = 0;
    // Keeps the cache in step with an upload that the level store has counted in the database.
    virtual void noteUpload(std::string_view id) = 0;
    // Registrations an address may make an hour (and at once), 0 turning the limit off; and one
    // registration's allowance of `address` taken, false when it is spent. On a database that several
    // servers share, the allowance holds for all of them.
    virtual void configureRegistrations(double perHour) = 0;
    virtual bool allowRegistration(std::string_view address) = 0;
};

}  // namespace rubble::server
