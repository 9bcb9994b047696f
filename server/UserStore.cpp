#include "server/UserStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/UserId.h"

namespace rubble::server {

namespace {

// Resets a statement when the scope ends, whatever path leaves it.
struct StatementUse {
    sqlite3_stmt* s;
    ~StatementUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int index) {
    const unsigned char* text = sqlite3_column_text(s, index);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, index)))
                : std::string();
}

}  // namespace

UserStore::UserStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    // A registration is answered only once it is on disk.
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE IF NOT EXISTS users ("
         " id TEXT PRIMARY KEY NOT NULL,"
         " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
         " created_at INTEGER NOT NULL,"
         " nb_uploads INTEGER NOT NULL DEFAULT 0,"
         " last_upload TEXT)");
    exec("CREATE INDEX IF NOT EXISTS users_created_at ON users(created_at)");
    findById_ = prepare("SELECT id, name, nb_uploads, last_upload FROM users WHERE id = ?1");
    countSince_ = prepare("SELECT COUNT(*) FROM users WHERE created_at >= ?1");
    findByName_ = prepare("SELECT 1 FROM users WHERE name = ?1");
    insert_ = prepare("INSERT INTO users (id, name, created_at) VALUES (?1, ?2, ?3)");
    countAll_ = prepare("SELECT COUNT(*) FROM users");
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
}

UserStore::~UserStore() {
    for (sqlite3_stmt* s : {findById_, countSince_, findByName_, insert_, countAll_, begin_, commit_, rollback_})
        sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the database file
}

void UserStore::fail(const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
}

void UserStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

sqlite3_stmt* UserStore::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) fail(sql);
    return s;
}

std::optional<User> UserStore::findById(std::string_view id) {
    std::lock_guard lock(mutex_);
    StatementUse use{findById_};
    bindText(findById_, 1, id);
    const int rc = sqlite3_step(findById_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail("user lookup");
    User u;
    u.id = columnText(findById_, 0);
    u.name = columnText(findById_, 1);
    u.nbUploads = sqlite3_column_int64(findById_, 2);
    if (sqlite3_column_type(findById_, 3) != SQLITE_NULL) u.lastUpload = columnText(findById_, 3);
    return u;
}

RegisterResult UserStore::registerUser(std::string_view name, std::int64_t dailyQuota, std::int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    auto step = [&](sqlite3_stmt* s, const char* what) {
        StatementUse use{s};
        if (sqlite3_step(s) != SQLITE_DONE) fail(what);
    };
    step(begin_, "begin");
    try {
        const std::int64_t dayStart = nowUnix - nowUnix % 86400;
        std::int64_t today = 0;
        {
            StatementUse use{countSince_};
            sqlite3_bind_int64(countSince_, 1, dayStart);
            if (sqlite3_step(countSince_) != SQLITE_ROW) fail("quota count");
            today = sqlite3_column_int64(countSince_, 0);
        }
        RegisterResult result{RegisterOutcome::Created, {}};
        if (today >= dailyQuota) {
            result.outcome = RegisterOutcome::QuotaExceeded;
        } else {
            StatementUse use{findByName_};
            bindText(findByName_, 1, name);
            const int rc = sqlite3_step(findByName_);
            if (rc == SQLITE_ROW) result.outcome = RegisterOutcome::NameTaken;
            else if (rc != SQLITE_DONE) fail("name lookup");
        }
        if (result.outcome == RegisterOutcome::Created) {
            result.id = newUserId();
            StatementUse use{insert_};
            bindText(insert_, 1, result.id);
            bindText(insert_, 2, name);
            sqlite3_bind_int64(insert_, 3, nowUnix);
            if (sqlite3_step(insert_) != SQLITE_DONE) fail("insert");
        }
        step(commit_, "commit");
        return result;
    } catch (...) {
        StatementUse use{rollback_};
        sqlite3_step(rollback_);
        throw;
    }
}

std::int64_t UserStore::userCount() {
    std::lock_guard lock(mutex_);
    StatementUse use{countAll_};
    if (sqlite3_step(countAll_) != SQLITE_ROW) fail("count");
    return sqlite3_column_int64(countAll_, 0);
}

}  // namespace rubble::server
