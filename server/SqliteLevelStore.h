#pragma once
// The uploaded levels in the server's SQLite database beside the users (prepared statements only). An upload
// and its user's upload count change in one transaction on the writing connection; pages, searches and
// downloads read on connections of their own, spread over the worker threads.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/LevelStore.h"
#include "server/RateLimiter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rubble::server {

class SqliteLevelStore final : public LevelStore {
  public:
    // Opens the database that UserStore has set up (its users table must exist); throws std::runtime_error.
    explicit SqliteLevelStore(const std::filesystem::path& file);
    ~SqliteLevelStore();
    SqliteLevelStore(const SqliteLevelStore&) = delete;
    SqliteLevelStore& operator=(const SqliteLevelStore&) = delete;

    UploadOutcome upload(std::string_view userId, std::string_view name, std::string_view text,
                         std::int64_t pieces, std::string_view lastUploadWord, std::int64_t nowUnix) override;
    // One SQLite database serves one process: the allowances are kept in its memory.
    void configureUploads(double perHour) override;
    bool allowUpload(std::string_view userId) override;
    LevelPage page(LevelOrder order, std::int64_t page, std::string_view prefix,
                   const std::optional<PageCursor>& cursor = std::nullopt) override;
    bool readOnly() const override;
    std::optional<std::string> download(std::int64_t id) override;
    bool setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg) override;
    std::optional<std::string> thumbnail(std::int64_t id) override;
    void bulkInsert(std::string_view userId, const std::vector<std::string>& names, std::string_view text,
                    std::int64_t pieces, std::int64_t firstUnix) override;

  private:
    void setUp(const std::filesystem::path& file);
    void close();
    void step(sqlite3_stmt* s, const char* what);

    struct Reader {
        std::mutex mutex;
        sqlite3* db = nullptr;
        // [order][searching][0: from an offset, 1: after a cursor, 2: before one]
        sqlite3_stmt* list[3][2][3] = {};
        sqlite3_stmt* text = nullptr;
        sqlite3_stmt* thumbnail = nullptr;
    };
    // One for each worker thread (64 by default): a page holds its connection for a whole query.
    static constexpr std::size_t kReaders = 64;
    Reader& readerForThisThread();

    std::mutex mutex_;  // the writing connection and its statements
    bool openedReadOnly_ = false;
    std::atomic<bool> refusedAsReadOnly_{false};
    sqlite3* db_ = nullptr;
    std::array<Reader, kReaders> readers_;
    sqlite3_stmt* userExists_ = nullptr;
    sqlite3_stmt* levelExists_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* countUpload_ = nullptr;
    sqlite3_stmt* countDownload_ = nullptr;
    sqlite3_stmt* setThumbnail_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    RateLimiter uploads_;  // keyed by user id
};

}  // namespace rubble::server
