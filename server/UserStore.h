#pragma once
// The server's users in one SQLite database (WAL journal, prepared statements only). Safe to call from the
// server's worker threads: one connection, one lock.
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
    sqlite3_stmt* prepare(const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(const std::string& what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* findById_ = nullptr;
    sqlite3_stmt* countSince_ = nullptr;
    sqlite3_stmt* findByName_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* countAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace rubble::server
