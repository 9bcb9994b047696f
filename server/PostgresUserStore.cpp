#include "server/PostgresUserStore.h"

#include "server/UserId.h"

namespace rubble::server {

namespace {

// Any constant, the same in every server: registrations take it one at a time, so that the day's count
// they read is the count they add to.
constexpr const char* kRegistrationLock = "SELECT pg_advisory_xact_lock(4302)";

}  // namespace

std::optional<User> PostgresUserStore::findById(std::string_view id) {
    if (auto cached = cache_.find(id)) return cached;
    const std::uint64_t stamp = cache_.stamp(id);
    auto db = pool_->lease();
    const PgResult r =
        db->exec("SELECT name, nb_uploads, last_upload FROM users WHERE id = $1", PgParams().text(id));
    if (r.rows() == 0) return std::nullopt;  // unknown ids are not kept: anyone can make up many
    User u{std::string(id), r.text(0, 0), r.integer(0, 1), std::nullopt};
    if (!r.null(0, 2)) u.lastUpload = r.text(0, 2);
    cache_.putRead(u, stamp);
    return u;
}

RegisterResult PostgresUserStore::registerUser(std::string_view name, std::int64_t dailyQuota,
                                               std::int64_t nowUnix) {
    auto db = pool_->lease();
    RegisterResult result = db->transaction([&] {
        db->exec(kRegistrationLock);
        const std::int64_t dayStart = nowUnix - nowUnix % 86400;
        const PgResult today =
            db->exec("SELECT COUNT(*) FROM users WHERE created_at >= $1", PgParams().integer(dayStart));
        if (today.integer(0, 0) >= dailyQuota) return RegisterResult{RegisterOutcome::QuotaExceeded, {}};
        const PgResult taken =
            db->exec("SELECT 1 FROM users WHERE lower(name COLLATE \"C\") = lower($1::text COLLATE \"C\")",
                     PgParams().text(name));
        if (taken.rows() > 0) return RegisterResult{RegisterOutcome::NameTaken, {}};
        RegisterResult created{RegisterOutcome::Created, newUserId()};
        db->exec("INSERT INTO users (id, name, created_at) VALUES ($1, $2, $3)",
                 PgParams().text(created.id).text(name).integer(nowUnix));
        return created;
    });
    if (result.outcome == RegisterOutcome::Created)
        cache_.put(User{result.id, std::string(name), 0, std::nullopt});  // a new id: no copy can be older
    return result;
}

std::int64_t PostgresUserStore::userCount() {
    return pool_->lease()->exec("SELECT COUNT(*) FROM users").integer(0, 0);
}

}  // namespace rubble::server
