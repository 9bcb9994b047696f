#pragma once
// Small helpers for the server's prepared SQLite statements, shared by the user and level stores.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace rubble::server {

// A failed call on `db`: an exception naming `what`, with SQLite's message.
[[noreturn]] inline void sqliteFail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

inline void sqliteExec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) sqliteFail(db, sql);
}

// A statement kept for the connection's life.
inline sqlite3_stmt* sqlitePrepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        sqliteFail(db, sql);
    return s;
}

// Resets a statement and clears its bindings when the scope ends, whatever path leaves it.
struct StatementUse {
    sqlite3_stmt* s;
    ~StatementUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

inline void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The column's bytes as they are stored (an empty string for NULL).
inline std::string columnText(sqlite3_stmt* s, int index) {
    const unsigned char* text = sqlite3_column_text(s, index);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, index)))
                : std::string();
}

// A blob column's bytes (an empty string for NULL or an empty blob).
inline std::string columnBlob(sqlite3_stmt* s, int index) {
    const void* blob = sqlite3_column_blob(s, index);
    return blob ? std::string(static_cast<const char*>(blob),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, index)))
                : std::string();
}

}  // namespace rubble::server
