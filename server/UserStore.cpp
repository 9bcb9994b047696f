/*
 * Keeps the users in an SQLite database and a copy of them all in memory, loaded when the store
 * opens. Lookups by id are answered from memory under usersMutex_, which readers share, while
 * registrations and counts use the connection and its prepared statements under mutex_. Where both
 * locks are needed, mutex_ is taken first.
 */
#include "server/UserStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/SqliteStatement.h"
#include "server/UserId.h"

namespace rubble::server {

sqlite3* UserStore::open(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // once; registerUser and userCount hold mutex_ for that.
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed. The
        // message is copied first because it belongs to the handle.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // A lock held by another connection is waited for up to 5 seconds before the call fails.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

UserStore::UserStore(const std::filesystem::path& file) {
    db_ = open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        setUp();
    } catch (...) {
        // The destructor does not run when the constructor throws, so what was opened so far is
        // released here.
        close();
        throw;
    }
}

void UserStore::setUp() {
    exec("PRAGMA journal_mode=WAL");
    // A registration is acknowledged once committed, and the player keeps the id from then on: FULL syncs
    // the log at each commit, so that no power cut loses one (NORMAL can lose the last commits).
    exec("PRAGMA synchronous=FULL");
    exec(
        "CREATE TABLE IF NOT EXISTS users ("
        " id TEXT PRIMARY KEY NOT NULL,"
        " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " created_at INTEGER NOT NULL,"
        " nb_uploads INTEGER NOT NULL DEFAULT 0,"
        " last_upload TEXT)");
    exec("CREATE INDEX IF NOT EXISTS users_created_at ON users(created_at)");
    // Preparing checks table and column names against the schema, so the table must exist by now.
    countSince_ = prepare(db_, "SELECT COUNT(*) FROM users WHERE created_at >= ?1");
    // The comparison takes the column's NOCASE collation: "ALICE12" finds "alice12".
    findByName_ = prepare(db_, "SELECT 1 FROM users WHERE name = ?1");
    insert_ = prepare(db_, "INSERT INTO users (id, name, created_at) VALUES (?1, ?2, ?3)");
    countAll_ = prepare(db_, "SELECT COUNT(*) FROM users");
    // IMMEDIATE takes the write lock at the start, so no other connection can insert between the
    // checks and the insert.
    begin_ = prepare(db_, "BEGIN IMMEDIATE");
    commit_ = prepare(db_, "COMMIT");
    rollback_ = prepare(db_, "ROLLBACK");
    loadAll();
}

void UserStore::loadAll() {
    sqlite3_stmt* all = prepare(db_, "SELECT id, name, nb_uploads, last_upload FROM users");
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        User u;
        u.id = columnText(all, 0);
        u.name = columnText(all, 1);
        u.nbUploads = sqlite3_column_int64(all, 2);
        if (sqlite3_column_type(all, 3) != SQLITE_NULL) u.lastUpload = columnText(all, 3);
        // The key needs its own copy of the id, as u is moved into the value.
        std::string id = u.id;
        users_.emplace(std::move(id), std::move(u));
    }
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(all);
        throw std::runtime_error("loading the users: " + message);
    }
    sqlite3_finalize(all);
}

UserStore::~UserStore() {
    close();
}

void UserStore::close() {
    // Statements go before the connection, which sqlite3_close refuses to close while one is left.
    // Finalizing a null statement does nothing.
    for (sqlite3_stmt* s : {countSince_, findByName_, insert_, countAll_, begin_, commit_, rollback_})
        sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the database file
}

void UserStore::fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void UserStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, sql);
}

sqlite3_stmt* UserStore::prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) fail(db, sql);
    return s;
}

// Returns a copy, so the caller holds nothing of the map once the lock is released.
std::optional<User> UserStore::findById(std::string_view id) {
    std::shared_lock lock(usersMutex_);
    auto it = users_.find(std::string(id));
    if (it == users_.end()) return std::nullopt;
    return it->second;
}

// Changes only the copy in memory and writes nothing to the database; an unknown id is ignored.
void UserStore::noteUpload(std::string_view id, std::string_view lastUploadWord) {
    std::unique_lock lock(usersMutex_);
    auto it = users_.find(std::string(id));
    if (it == users_.end()) return;
    ++it->second.nbUploads;
    it->second.lastUpload = std::string(lastUploadWord);
}

// Runs the checks and the insert in one transaction. The quota is checked before the name, so a
// full day answers QuotaExceeded even for a taken name. A refusal still commits, with nothing
// written, while an exception rolls back and goes on to the caller.
RegisterResult UserStore::registerUser(std::string_view name, std::int64_t dailyQuota, std::int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    auto step = [&](sqlite3_stmt* s, const char* what) {
        StatementUse use{s};
        if (sqlite3_step(s) != SQLITE_DONE) fail(db_, what);
    };
    step(begin_, "begin");
    try {
        // Today's count comes from the database once a day, then follows the inserts made here.
        const std::int64_t dayStart = nowUnix - nowUnix % 86400;
        // For nowUnix 200000, 200000 % 86400 is 27200, so dayStart is 172800, the midnight UTC
        // that opens the day.
        if (dayStart != countedDay_) {
            StatementUse use{countSince_};
            sqlite3_bind_int64(countSince_, 1, dayStart);
            if (sqlite3_step(countSince_) != SQLITE_ROW) fail(db_, "quota count");
            createdToday_ = sqlite3_column_int64(countSince_, 0);
            countedDay_ = dayStart;
        }
        const std::int64_t today = createdToday_;
        RegisterResult result{RegisterOutcome::Created, {}};
        // With a quota of 3, counts of 0, 1 and 2 let a user in and 3 refuses.
        if (today >= dailyQuota) {
            result.outcome = RegisterOutcome::QuotaExceeded;
        } else {
            StatementUse use{findByName_};
            bindText(findByName_, 1, name);
            const int rc = sqlite3_step(findByName_);
            if (rc == SQLITE_ROW)
                result.outcome = RegisterOutcome::NameTaken;
            else if (rc != SQLITE_DONE)
                fail(db_, "name lookup");
        }
        if (result.outcome == RegisterOutcome::Created) {
            result.id = newUserId();
            StatementUse use{insert_};
            bindText(insert_, 1, result.id);
            bindText(insert_, 2, name);
            sqlite3_bind_int64(insert_, 3, nowUnix);
            if (sqlite3_step(insert_) != SQLITE_DONE) fail(db_, "insert");
        }
        step(commit_, "commit");
        if (result.outcome == RegisterOutcome::Created) {
            // The counter and the map change only after the commit, so a failed insert or commit
            // leaves both as they were.
            ++createdToday_;
            std::unique_lock users(usersMutex_);
            users_.emplace(result.id, User{result.id, std::string(name), 0, std::nullopt});
        }
        return result;
    } catch (...) {
        StatementUse use{rollback_};
        // The result is ignored so that the first error is the one that reaches the caller.
        sqlite3_step(rollback_);
        throw;
    }
}

std::int64_t UserStore::userCount() {
    std::lock_guard lock(mutex_);
    StatementUse use{countAll_};
    if (sqlite3_step(countAll_) != SQLITE_ROW) fail(db_, "count");
    return sqlite3_column_int64(countAll_, 0);
}

}  // namespace rubble::server
