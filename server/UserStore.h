#pragma once
// The server's users in one SQLite database (WAL journal, prepared statements only). Safe to call from the
// server's worker threads: lookups read on a connection of their own, so they never wait for a registration's
// disk write; registrations take turns on the writing connection.
#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rubble::server {

struct User {
    std::string id;
    std::string name;
    std::int64_t nbUploads = 0;
    std::optional<std::string> lastUpload;  // none before the first upload
};

enum class RegisterOutcome { Created, NameTaken, QuotaExceeded };

struct RegisterResult {
    RegisterOutcome outcome;
    std::string id;  // the new id when Created
};

class UserStore {
  public:
    // Opens (or creates) the database; throws std::runtime_error with SQLite's message when it cannot.
    explicit UserStore(const std::filesystem::path& file);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    std::optional<User> findById(std::string_view id);
    // Creates a user unless the name is taken (letter case ignored) or `dailyQuota` users were already
    // created on the UTC day of `nowUnix`. The check and the insert are one transaction.
    RegisterResult registerUser(std::string_view name, std::int64_t dailyQuota, std::int64_t nowUnix);
    std::int64_t userCount();

  private:
    void setUp(const std::filesystem::path& file);
    void close();
    static sqlite3* open(const std::filesystem::path& file, int flags);
    sqlite3_stmt* prepare(sqlite3* db, const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(sqlite3* db, const std::string& what);

    // A reading connection with its lookup statement; worker threads spread over a few of them.
    struct Reader {
        std::mutex mutex;
        sqlite3* db = nullptr;
        sqlite3_stmt* findById = nullptr;
    };
    static constexpr std::size_t kReaders = 8;
    Reader& readerForThisThread();

    std::mutex mutex_;  // the writing connection and its statements
    sqlite3* db_ = nullptr;
    std::array<Reader, kReaders> readers_;
    std::int64_t countedDay_ = -1;   // the UTC day (its first second) that createdToday_ counts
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
