#include "server/SqliteSchema.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace rubble::server {

namespace {

// Step N brings a database from version N - 1 to N.
constexpr const char* kSteps[kSqliteSchemaVersion] = {
    // 1: users, and their levels (one per user and name: a second upload of that name replaces it).
    "CREATE TABLE IF NOT EXISTS users ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " created_at INTEGER NOT NULL,"
    " nb_uploads INTEGER NOT NULL DEFAULT 0,"
    " last_upload TEXT);"
    "CREATE INDEX IF NOT EXISTS users_created_at ON users(created_at);"
    "CREATE TABLE IF NOT EXISTS levels ("
    " id INTEGER PRIMARY KEY,"
    " user_id TEXT NOT NULL REFERENCES users(id),"
    " name TEXT NOT NULL,"
    " body BLOB NOT NULL,"
    " pieces INTEGER NOT NULL,"
    " uploaded_at INTEGER NOT NULL,"
    " downloads INTEGER NOT NULL DEFAULT 0,"
    " UNIQUE (user_id, name));"
    "CREATE INDEX IF NOT EXISTS levels_newest ON levels(uploaded_at, id);"
    "CREATE INDEX IF NOT EXISTS levels_downloaded ON levels(downloads, id);"
    "CREATE INDEX IF NOT EXISTS levels_name ON levels(name COLLATE NOCASE);",
    // 2: one vote and one report per account and level; a level hidden after enough reports or by an
    // administrator; banned accounts.
    "ALTER TABLE users ADD COLUMN banned INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE levels ADD COLUMN votes INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE levels ADD COLUMN reports INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE levels ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX levels_top ON levels(votes, id);"
    "CREATE TABLE votes (level_id INTEGER NOT NULL, user_id TEXT NOT NULL,"
    " PRIMARY KEY (level_id, user_id)) WITHOUT ROWID;"
    "CREATE TABLE reports (level_id INTEGER NOT NULL, user_id TEXT NOT NULL,"
    " PRIMARY KEY (level_id, user_id)) WITHOUT ROWID;",
    // 3: a level's thumbnail (a small JPEG), kept from one upload of the name to the next.
    "ALTER TABLE levels ADD COLUMN thumbnail BLOB;",
};

void run(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string what = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error("database schema: " + what);
    }
}

int version(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    if (v < 0) throw std::runtime_error(std::string("database schema: ") + sqlite3_errmsg(db));
    return v;
}

}  // namespace

void migrateSqlite(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) return;
    if (version(db) >= kSqliteSchemaVersion) return;
    // Another process may be taking the same steps: the write lock comes first, the version is read under it.
    run(db, "BEGIN IMMEDIATE");
    try {
        for (int v = version(db); v < kSqliteSchemaVersion; ++v)
            run(db, std::string(kSteps[v]) + "PRAGMA user_version = " + std::to_string(v + 1) + ";");
        run(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace rubble::server
