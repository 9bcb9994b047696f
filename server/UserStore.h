#pragma once
// The server's users in one SQLite database (WAL journal, prepared statements only), with every user also
// kept in memory (some 150 bytes each) so that a lookup, the most frequent request, touches neither the disk
// nor a lock that a writer holds for long. Every change goes through this class: it commits to the database
// first and updates the memory copy after. Safe to call from the server's worker threads.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // True when the database was opened read-only (its file or its folder cannot be written).
    bool readOnly() const;
    // Keeps the in-memory copy in step with an upload that LevelStore has counted in the database.
    void noteUpload(std::string_view id, std::string_view lastUploadWord);

  private:
    void setUp();
    void close();
    static sqlite3* open(const std::filesystem::path& file, int flags);
    sqlite3_stmt* prepare(sqlite3* db, const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(sqlite3* db, const std::string& what);

    void loadAll();

    std::mutex mutex_;  // the connection and its statements
    sqlite3* db_ = nullptr;
    std::shared_mutex usersMutex_;
    std::unordered_map<std::string, User> users_;  // by id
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
