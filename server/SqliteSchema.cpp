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
    // 4: the search terms: each shown level's name's first 1 to 8 bytes (compared with the letter case of
    // ASCII letters ignored, as the search does), beside the level's order keys, so that a search walks an
    // index in its list's order instead of sorting its matches. Triggers keep them with every change to a
    // level (upload, download, vote, hiding), whoever makes it.
    "CREATE TABLE term_lengths (n INTEGER PRIMARY KEY);"
    "INSERT INTO term_lengths VALUES (1), (2), (3), (4), (5), (6), (7), (8);"
    "CREATE TABLE level_terms ("
    " term TEXT NOT NULL COLLATE NOCASE,"
    " uploaded_at INTEGER NOT NULL,"
    " downloads INTEGER NOT NULL,"
    " votes INTEGER NOT NULL,"
    " level_id INTEGER NOT NULL,"
    " PRIMARY KEY (term, uploaded_at, level_id)) WITHOUT ROWID;"
    "CREATE INDEX level_terms_downloaded ON level_terms(term, downloads, level_id);"
    "CREATE INDEX level_terms_top ON level_terms(term, votes, level_id);"
    "INSERT INTO level_terms SELECT CAST(substr(CAST(l.name AS BLOB), 1, t.n) AS TEXT), l.uploaded_at,"
    " l.downloads, l.votes, l.id FROM levels l, term_lengths t"
    " WHERE l.hidden = 0 AND t.n <= length(CAST(l.name AS BLOB));"
    "CREATE TRIGGER level_terms_insert AFTER INSERT ON levels WHEN NEW.hidden = 0 BEGIN"
    " INSERT INTO level_terms SELECT CAST(substr(CAST(NEW.name AS BLOB), 1, n) AS TEXT), NEW.uploaded_at,"
    " NEW.downloads, NEW.votes, NEW.id FROM term_lengths WHERE n <= length(CAST(NEW.name AS BLOB));"
    " END;"
    "CREATE TRIGGER level_terms_delete AFTER DELETE ON levels BEGIN"
    " DELETE FROM level_terms WHERE term IN (SELECT CAST(substr(CAST(OLD.name AS BLOB), 1, n) AS TEXT)"
    " FROM term_lengths WHERE n <= length(CAST(OLD.name AS BLOB)))"
    " AND uploaded_at = OLD.uploaded_at AND level_id = OLD.id;"
    " END;"
    // A download or a vote moves the rows within their term; a new upload time, name or hiding makes them
    // anew.
    "CREATE TRIGGER level_terms_count AFTER UPDATE OF downloads, votes ON levels"
    " WHEN NEW.hidden = 0 AND OLD.hidden = 0 AND NEW.name = OLD.name AND NEW.uploaded_at = OLD.uploaded_at"
    " BEGIN"
    " UPDATE level_terms SET downloads = NEW.downloads, votes = NEW.votes"
    " WHERE term IN (SELECT CAST(substr(CAST(NEW.name AS BLOB), 1, n) AS TEXT) FROM term_lengths"
    " WHERE n <= length(CAST(NEW.name AS BLOB))) AND uploaded_at = NEW.uploaded_at AND level_id = NEW.id;"
    " END;"
    "CREATE TRIGGER level_terms_update AFTER UPDATE OF name, uploaded_at, hidden ON levels"
    " WHEN NEW.hidden <> OLD.hidden OR NEW.name <> OLD.name OR NEW.uploaded_at <> OLD.uploaded_at BEGIN"
    " DELETE FROM level_terms WHERE term IN (SELECT CAST(substr(CAST(OLD.name AS BLOB), 1, n) AS TEXT)"
    " FROM term_lengths WHERE n <= length(CAST(OLD.name AS BLOB)))"
    " AND uploaded_at = OLD.uploaded_at AND level_id = OLD.id;"
    " INSERT INTO level_terms SELECT CAST(substr(CAST(NEW.name AS BLOB), 1, n) AS TEXT), NEW.uploaded_at,"
    " NEW.downloads, NEW.votes, NEW.id FROM term_lengths"
    " WHERE NEW.hidden = 0 AND n <= length(CAST(NEW.name AS BLOB));"
    " END;",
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
