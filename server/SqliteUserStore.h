#pragma once
// The users in one SQLite database (WAL journal, prepared statements only). Lookups read on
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

#include "server/RateLimiter.h"
#include "server/UserStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rubble::server {

class SqliteUserStore final : public UserStore {
  public:
    // Opens (or creates) the database; throws std::runtime_error with SQLite's message when it cannot.
    explicit SqliteUserStore(const std::filesystem::path& file, std::size_t cachedUsers = kCachedUsers);
    ~SqliteUserStore();
    SqliteUserStore(const SqliteUserStore&) = delete;
    SqliteUserStore& operator=(const SqliteUserStore&) = delete;

    std::optional<User> findById(std::string_view id) override;
    // Today's count comes from the database once a day, then follows the inserts made here: one process
    // owns an SQLite database.
    RegisterResult registerUser(std::string_view name, std::int64_t dailyQuota,
                                std::int64_t nowUnix) override;
    std::int64_t userCount() override;
    bool readOnly() const override;
    void noteUpload(std::string_view id) override;
    // One SQLite database serves one process: the allowances are kept in its memory.
    void configureRegistrations(double perHour) override {
        registrations_.configure(perHour / 60.0, perHour);
    }
    bool allowRegistration(std::string_view address) override {
        return registrations_.allow(std::string(address));
    }

  private:
    void setUp();
    void close();
    static sqlite3* open(const std::filesystem::path& file, int flags);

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
    RateLimiter registrations_;  // keyed by address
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
