/*
 * Registers users and looks them up in SQLite, with a memory cache in front. Registrations and
 * counts go through one writing connection under mutex_, while lookups by id that miss the cache
 * use a pool of read-only connections, each with its own lock, so that they need not wait for a
 * registration. Construction opens the writer, migrates the schema and prepares the statements
 * before it opens the readers. Upload counts change elsewhere, so noteUpload has to drop the
 * cached copy after such a change.
 */
#include "server/SqliteUserStore.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "server/SqliteSchema.h"
#include "server/SqliteStatement.h"
#include "server/UserId.h"

namespace rubble::server {

// NOMUTEX turns off SQLite's own locking of the connection, so callers must let just one thread at
// a time use it.
sqlite3* SqliteUserStore::open(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open can still hand back a handle that needs closing; its message is copied
        // first because it belongs to the handle.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

SqliteUserStore::SqliteUserStore(const std::filesystem::path& file, std::size_t cachedUsers)
    : cache_(cachedUsers) {
    db_ = open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        setUp();
        // The readers come after setUp: a read-only open cannot create the file, and preparing the
        // query fails without the users table.
        for (Reader& r : readers_) {
            r.db = open(file, SQLITE_OPEN_READONLY);
            r.find = sqlitePrepare(r.db, "SELECT name, nb_uploads, last_upload FROM users WHERE id = ?1");
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so what was opened so far is
        // released here.
        close();
        throw;
    }
}

void SqliteUserStore::setUp() {
    sqliteExec(db_, "PRAGMA journal_mode=WAL");
    // A registration is acknowledged once committed, and the player keeps the id from then on: FULL syncs
    // the log at each commit, so that no power cut loses one (NORMAL can lose the last commits).
    sqliteExec(db_, "PRAGMA synchronous=FULL");
    migrateSqlite(db_);
    // SQLite falls back to read-only when the file is write-protected, even though READWRITE was
    // asked for.
    openedReadOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    countSince_ = sqlitePrepare(db_, "SELECT COUNT(*) FROM users WHERE created_at >= ?1");
    findByName_ = sqlitePrepare(db_, "SELECT 1 FROM users WHERE name = ?1");
    insert_ = sqlitePrepare(db_, "INSERT INTO users (id, name, created_at) VALUES (?1, ?2, ?3)");
    countAll_ = sqlitePrepare(db_, "SELECT COUNT(*) FROM users");
    begin_ = sqlitePrepare(db_, "BEGIN IMMEDIATE");
    commit_ = sqlitePrepare(db_, "COMMIT");
    rollback_ = sqlitePrepare(db_, "ROLLBACK");
}

SqliteUserStore::~SqliteUserStore() {
    close();
}

void SqliteUserStore::close() {
    for (Reader& r : readers_) {
        sqlite3_finalize(r.find);
        sqlite3_close(r.db);
    }
    // Statements go before their connection: sqlite3_close refuses to close one that still has
    // unfinalized statements.
    for (sqlite3_stmt* s : {countSince_, findByName_, insert_, countAll_, begin_, commit_, rollback_})
        sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the database file
}

// Two threads can hash to the same reader, so the caller must lock its mutex.
SqliteUserStore::Reader& SqliteUserStore::readerForThisThread() {
    return readers_[std::hash<std::thread::id>{}(std::this_thread::get_id()) % kReaders];
}

std::optional<User> SqliteUserStore::findById(std::string_view id) {
    if (auto cached = cache_.find(id)) return cached;
    // Taken before the row is read, so that an upload noted during the read can be told apart from
    // one before it.
    const std::uint64_t stamp = cache_.stamp(id);
    Reader& reader = readerForThisThread();
    std::lock_guard lock(reader.mutex);
    // Declared after the lock and so destroyed first: the statement is reset while the mutex is
    // still held.
    StatementUse use{reader.find};
    bindText(reader.find, 1, id);
    const int rc = sqlite3_step(reader.find);
    if (rc == SQLITE_DONE) return std::nullopt;  // unknown ids are not kept: anyone can make up many
    if (rc != SQLITE_ROW) sqliteFail(reader.db, "user lookup");
    User u{std::string(id), columnText(reader.find, 0), sqlite3_column_int64(reader.find, 1), std::nullopt};
    // columnText gives an empty string for NULL too, so the type is checked to keep "no upload
    // yet" distinct.
    if (sqlite3_column_type(reader.find, 2) != SQLITE_NULL) u.lastUpload = columnText(reader.find, 2);
    cache_.putRead(u, stamp);
    return u;
}

void SqliteUserStore::noteUpload(std::string_view id) {
    cache_.forget(id);
}

RegisterResult SqliteUserStore::registerUser(std::string_view name, std::int64_t dailyQuota,
                                             std::int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    auto step = [&](sqlite3_stmt* s, const char* what) {
        StatementUse use{s};
        if (sqlite3_step(s) != SQLITE_DONE) sqliteFail(db_, what);
    };
    // Outside the try, since a failed BEGIN leaves nothing to roll back. IMMEDIATE takes the write
    // lock now, so no other process can take the name between the check and the insert.
    step(begin_, "begin");
    try {
        // Today's count comes from the database once a day, then follows the inserts made here.
        const std::int64_t dayStart = nowUnix - nowUnix % 86400;
        // Days start at midnight UTC: at 200000 the remainder is 27200, so dayStart is 172800.
        if (dayStart != countedDay_) {
            StatementUse use{countSince_};
            sqlite3_bind_int64(countSince_, 1, dayStart);
            if (sqlite3_step(countSince_) != SQLITE_ROW) sqliteFail(db_, "quota count");
            createdToday_ = sqlite3_column_int64(countSince_, 0);
            countedDay_ = dayStart;
        }
        const std::int64_t today = createdToday_;
        RegisterResult result{RegisterOutcome::Created, {}};
        // With a quota of 3, the third registration sees 2 and passes, the fourth sees 3 and is
        // refused. A full quota is reported before a taken name.
        if (today >= dailyQuota) {
            result.outcome = RegisterOutcome::QuotaExceeded;
        } else {
            StatementUse use{findByName_};
            // The name column is NOCASE, so "Bob" is taken once "bob" exists.
            bindText(findByName_, 1, name);
            const int rc = sqlite3_step(findByName_);
            if (rc == SQLITE_ROW)
                result.outcome = RegisterOutcome::NameTaken;
            else if (rc != SQLITE_DONE)
                sqliteFail(db_, "name lookup");
        }
        if (result.outcome == RegisterOutcome::Created) {
            result.id = newUserId();
            StatementUse use{insert_};
            bindText(insert_, 1, result.id);
            bindText(insert_, 2, name);
            sqlite3_bind_int64(insert_, 3, nowUnix);
            if (sqlite3_step(insert_) != SQLITE_DONE) sqliteFail(db_, "insert");
        }
        // Refusals commit too, which ends the transaction and frees the write lock.
        step(commit_, "commit");
        if (result.outcome == RegisterOutcome::Created) {
            // Counted and cached after the commit, so a rolled-back insert leaves no trace in
            // memory.
            ++createdToday_;
            cache_.put(
                User{result.id, std::string(name), 0, std::nullopt});  // a new id: no copy can be older
        }
        return result;
    } catch (...) {
        StatementUse use{rollback_};
        // The result is ignored so that the first error is the one the caller sees.
        sqlite3_step(rollback_);
        throw;
    }
}

bool SqliteUserStore::readOnly() const {
    return openedReadOnly_;
}

std::int64_t SqliteUserStore::userCount() {
    std::lock_guard lock(mutex_);
    StatementUse use{countAll_};
    if (sqlite3_step(countAll_) != SQLITE_ROW) sqliteFail(db_, "count");
    return sqlite3_column_int64(countAll_, 0);
}

}  // namespace rubble::server
