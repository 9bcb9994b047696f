#pragma once
// Small helpers for the server's prepared SQLite statements, shared by the user and level stores.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace rubble::server {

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

}  // namespace rubble::server
