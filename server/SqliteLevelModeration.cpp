/*
 * Applies votes, reports, hiding and bans to the SQLite database. Each change runs inside
 * transaction(), which holds the mutex and SQLite's write lock from the first check to the commit,
 * so a check and the write that rests on it see the same data. Votes and reports share recordOnce,
 * which decides whether the request counts; only then does the caller raise the level's counter.
 * The connection is opened without SQLite's own locking, so every use of it after construction
 * must hold mutex_.
 */
#include "server/SqliteLevelModeration.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/SqliteSchema.h"
#include "server/SqliteStatement.h"

namespace rubble::server {

namespace {

// A statement prepared for one use; finalized when the scope ends. Moderation is rare: nothing to keep.
class Statement {
  public:
    // If this throws, the destructor does not run, but a failed prepare leaves no statement to
    // finalize.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) sqliteFail(db, sql);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    // SQLITE_ROW or SQLITE_DONE; throws on anything else.
    int step() {
        // A busy database or a broken constraint ends up as an exception too, which makes
        // transaction() roll back.
        const int rc = sqlite3_step(s_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(std::string("moderation: ") + sqlite3_errmsg(sqlite3_db_handle(s_)));
        return rc;
    }

  private:
    sqlite3_stmt* s_ = nullptr;
};

// A vote or a report: refused for an unknown or banned user, a level that is not shown, or the user's own
// level; otherwise `insertSql` records the user's one (level, user) row, and a second one counts nothing.
VoteOutcome recordOnce(sqlite3* db, std::int64_t levelId, std::string_view userId, const char* insertSql) {
    // Two scalar subqueries without a FROM always give exactly one row, with NULL for a user or
    // level that was not found; so the result of step() needs no look. A hidden level reads as a
    // missing one.
    Statement check(db,
                    "SELECT (SELECT banned FROM users WHERE id = ?2),"
                    " (SELECT user_id FROM levels WHERE id = ?1 AND hidden = 0)");
    sqlite3_bind_int64(check.get(), 1, levelId);
    bindText(check.get(), 2, userId);
    check.step();
    // The NULL test must come first: sqlite3_column_int turns NULL into 0, which would pass an
    // unknown user off as one who is not banned.
    if (sqlite3_column_type(check.get(), 0) == SQLITE_NULL) return VoteOutcome::UnknownUser;
    if (sqlite3_column_int(check.get(), 0) != 0) return VoteOutcome::Banned;
    if (sqlite3_column_type(check.get(), 1) == SQLITE_NULL) return VoteOutcome::UnknownLevel;
    if (columnText(check.get(), 1) == userId) return VoteOutcome::OwnLevel;
    Statement insert(db, insertSql);
    sqlite3_bind_int64(insert.get(), 1, levelId);
    bindText(insert.get(), 2, userId);
    insert.step();
    // An ignored insert changes 0 rows. sqlite3_changes tells of the latest write only, so read it
    // before any other statement writes.
    return sqlite3_changes(db) == 0 ? VoteOutcome::AlreadyCounted : VoteOutcome::Counted;
}

}  // namespace

SqliteLevelModeration::SqliteLevelModeration(const std::filesystem::path& file) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // Copied before the close, which frees the handle that owns the text. The handle is null
        // when SQLite had no memory for it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Other connections write to the same file: wait up to 5 seconds for their lock before
    // failing.
    sqlite3_busy_timeout(db_, 5000);
    try {
        migrateSqlite(db_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is closed here.
        sqlite3_close(db_);
        throw;
    }
}

SqliteLevelModeration::~SqliteLevelModeration() {
    sqlite3_close(db_);
}

// Reads the connection's latest error, so call it before anything else uses db_.
void SqliteLevelModeration::fail(const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
}

// mutex_ is not recursive: `body` must not call transaction() or reported(). A body that returns
// early, as for a banned user, still commits, with nothing written.
template <class F>
auto SqliteLevelModeration::transaction(F&& body) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock now, not at the first write, where it could fail after the
    // checks were read. It stands outside the try, as a failed BEGIN leaves nothing to roll back.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
    try {
        auto result = body();
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
        return result;
    } catch (...) {
        // The result is ignored: SQLite may have rolled back by itself, and the first error is the
        // one to pass on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

VoteOutcome SqliteLevelModeration::vote(std::int64_t levelId, std::string_view userId) {
    return transaction([&] {
        const VoteOutcome recorded = recordOnce(
            db_, levelId, userId, "INSERT OR IGNORE INTO votes (level_id, user_id) VALUES (?1, ?2)");
        if (recorded != VoteOutcome::Counted) return recorded;
        Statement count(db_, "UPDATE levels SET votes = votes + 1 WHERE id = ?1");
        sqlite3_bind_int64(count.get(), 1, levelId);
        count.step();
        return VoteOutcome::Counted;
    });
}

VoteOutcome SqliteLevelModeration::report(std::int64_t levelId, std::string_view userId,
                                          std::int64_t reportsToHide) {
    return transaction([&] {
        const VoteOutcome recorded = recordOnce(
            db_, levelId, userId, "INSERT OR IGNORE INTO reports (level_id, user_id) VALUES (?1, ?2)");
        if (recorded != VoteOutcome::Counted) return recorded;
        // The expressions in SET see the row as it was, hence `reports + 1` in both places: with
        // reportsToHide at 3 and 2 reports stored, 2 + 1 >= 3 hides the level. Below the threshold
        // `hidden` stays as it is.
        Statement count(db_,
                        "UPDATE levels SET reports = reports + 1,"
                        " hidden = CASE WHEN reports + 1 >= ?2 THEN 1 ELSE hidden END WHERE id = ?1");
        sqlite3_bind_int64(count.get(), 1, levelId);
        sqlite3_bind_int64(count.get(), 2, reportsToHide);
        count.step();
        return VoteOutcome::Counted;
    });
}

// A single read needs no transaction, only the lock on the connection. Levels hidden by hand or by
// a ban are listed even with no reports.
std::vector<ReportedLevel> SqliteLevelModeration::reported() {
    std::lock_guard lock(mutex_);
    Statement list(
        db_,
        "SELECT l.id, l.name, u.name, l.reports, l.hidden FROM levels l JOIN users u ON u.id = l.user_id"
        " WHERE l.reports > 0 OR l.hidden = 1 ORDER BY l.reports DESC, l.id DESC");
    std::vector<ReportedLevel> out;
    while (list.step() == SQLITE_ROW)
        out.push_back(ReportedLevel{sqlite3_column_int64(list.get(), 0), columnText(list.get(), 1),
                                    columnText(list.get(), 2), sqlite3_column_int64(list.get(), 3),
                                    sqlite3_column_int(list.get(), 4) != 0});
    return out;
}

// False means that no level has this id. Hiding a hidden level still returns true, since SQLite
// counts the rows matched, not the values altered.
bool SqliteLevelModeration::setHidden(std::int64_t levelId, bool hidden) {
    return transaction([&] {
        Statement change(db_, hidden ? "UPDATE levels SET hidden = 1 WHERE id = ?1"
                                     : "UPDATE levels SET hidden = 0, reports = 0 WHERE id = ?1");
        sqlite3_bind_int64(change.get(), 1, levelId);
        change.step();
        const bool found = sqlite3_changes(db_) > 0;
        // Showing a level again starts its reports from zero, so the rows must go along with the
        // counter: left in place, they would make a new report from the same account
        // AlreadyCounted. `found` is read above because this DELETE replaces the change count.
        if (found && !hidden) {
            Statement forget(db_, "DELETE FROM reports WHERE level_id = ?1");
            sqlite3_bind_int64(forget.get(), 1, levelId);
            forget.step();
        }
        return found;
    });
}

// Returns whether the name was found, even if the user has no levels. The ban and the hiding
// commit together. Levels hidden here can be shown again one by one with setHidden, which does not
// look at the ban.
bool SqliteLevelModeration::ban(std::string_view userName) {
    return transaction([&] {
        Statement change(db_, "UPDATE users SET banned = 1 WHERE name = ?1");
        bindText(change.get(), 1, userName);
        change.step();
        if (sqlite3_changes(db_) == 0) return false;
        Statement hide(db_,
                       "UPDATE levels SET hidden = 1 WHERE user_id = (SELECT id FROM users WHERE name = ?1)");
        bindText(hide.get(), 1, userName);
        hide.step();
        return true;
    });
}

}  // namespace rubble::server
