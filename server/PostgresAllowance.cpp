#include "server/PostgresAllowance.h"

#include <atomic>

namespace rubble::server {

namespace {

// One statement: the bucket is made full, or brought up to date, and one taken, only when a whole one is
// left; no row comes back otherwise. Two servers spending at once wait for each other on the row.
constexpr const char* kSpend =
    "INSERT INTO allowances AS a (key, tokens, updated_at)"
    " VALUES ($1, $2::float8 - 1, extract(epoch FROM clock_timestamp())::float8)"
    " ON CONFLICT (key) DO UPDATE SET"
    " tokens = least($2::float8, a.tokens + (extract(epoch FROM clock_timestamp())::float8 - a.updated_at)"
    " * $3::float8) - 1,"
    " updated_at = extract(epoch FROM clock_timestamp())::float8"
    " WHERE least($2::float8, a.tokens + (extract(epoch FROM clock_timestamp())::float8 - a.updated_at)"
    " * $3::float8) >= 1"
    " RETURNING 1";

// A bucket untouched for an hour is full again, as good as none: once in so many spends, those go.
constexpr const char* kForgetFull =
    "DELETE FROM allowances WHERE updated_at < extract(epoch FROM clock_timestamp())::float8 - 3600";
constexpr unsigned kSpendsBetweenSweeps = 1000;
std::atomic<unsigned> spends{0};

}  // namespace

bool spendAllowance(PgPool& pool, std::string_view key, double perHour) {
    if (perHour <= 0) return true;
    auto db = pool.lease();
    if (++spends % kSpendsBetweenSweeps == 0) db->exec(kForgetFull);
    return db->exec(kSpend, PgParams().text(key).real(perHour).real(perHour / 3600.0)).rows() == 1;
}

}  // namespace rubble::server
