#pragma once
// The server's users in one SQLite database (WAL journal, prepared statements only). Lookups read on
// connections of their own, through a bounded cache of the users looked up lately (server/UserCache.h), so
// that the most frequent request touches neither the disk nor a lock a writer holds, and memory and start-up
// time stay the same however many users there are. Every change goes through this class: it commits to the
// database first and updates the cached copy after. Safe to call from the server's worker threads.
#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/UserCache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rubble::server {

enum class RegisterOutcome { Created, NameTaken, QuotaExceeded };

struct RegisterResult {
    RegisterOutcome outcome;
    std::string id;  // the new id when Created
};

class UserStore {
  public:
    // Opens (or creates) the database; throws std::runtime_error with SQLite's message when it cannot.
    static constexpr std::size_t kCachedUsers = 100000;  // some 15 MB

    explicit UserStore(const std::filesystem::path& file, std::size_t cachedUsers = kCachedUsers);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    std::optional<User> findById(std::string_view id);
    // Creates a user unless the name is taken (letter case ignored) or `dailyQuota` users were already
    // created on the UTC day of `nowUnix`. The check and the insert are one transaction.
    RegisterResult registerUser(std::string_view name, std::int64_t dailyQuota, std::int64_t nowUnix);
    std::int64_t userCount();
    // True when the database was opened read-only (its file or its folder cannot be written).
    bool readOnly() const;
    // Keeps the cache in step with an upload that LevelStore has counted in the database.
    void noteUpload(std::string_view id);

  private:
    void setUp();
    void close();
    static sqlite3* open(const std::filesystem::path& file, int flags);
    sqlite3_stmt* prepare(sqlite3* db, const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(sqlite3* db, const std::string& what);

    struct Reader {
        std::mutex mutex;
        sqlite3* db = nullptr;
        sqlite3_stmt* find = nullptr;
    };
    static constexpr std::size_t kReaders = 8;  // a lookup that misses the cache holds one for microseconds
    Reader& readerForThisThread();

    std::mutex mutex_;  // the connection and its statements
    sqlite3* db_ = nullptr;
    std::array<Reader, kReaders> readers_;
    UserCache cache_;
    bool openedReadOnly_ = false;
    std::int64_t countedDay_ = -1;  // the UTC day (its first second) that createdToday_ counts
    std::int64_t createdToday_ = 0;
    sqlite3_stmt* countSince_ = nullptr;
    sqlite3_stmt* findByName_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* countAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace rubble::server
