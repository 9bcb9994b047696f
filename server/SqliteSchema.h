#pragma once
// The server's SQLite schema, in numbered steps: a database records the last step it has taken (PRAGMA
// user_version) and takes the missing ones in order when the server opens it, each in one transaction. A
// database made before the steps were numbered holds step 1's tables and is at 0: step 1 creates only what is
// missing. Add a step at the end; never change one that has shipped.
struct sqlite3;

namespace rubble::server {

inline constexpr int kSqliteSchemaVersion = 4;

// Brings the database up to kSqliteSchemaVersion; throws std::runtime_error when a step fails (nothing of
// that step is kept). A read-only database is left as it is.
void migrateSqlite(sqlite3* db);

}  // namespace rubble::server
