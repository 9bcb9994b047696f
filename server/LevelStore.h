#pragma once
// The uploaded levels, in the server's SQLite database beside the users (prepared statements only). An upload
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

struct sqlite3;
struct sqlite3_stmt;

namespace rubble::server {

struct LevelSummary {
    std::int64_t id = 0;
    std::string name;
    std::string author;
    std::int64_t pieces = 0;
    std::int64_t uploadedAt = 0;  // Unix seconds
    std::int64_t downloads = 0;
    std::int64_t votes = 0;
};

enum class LevelOrder { Newest, MostDownloaded, Top };  // Top: most votes first

// Where a page starts, by the list's order keys rather than a count of rows to skip: the rows after (or
// before) the level with this sort key (uploaded_at for the newest, downloads for the most downloaded, votes
// for the top) and
// id. A page found this way costs the same anywhere in the list.
struct PageCursor {
    enum class Side { After, Before };
    Side side = Side::After;
    std::int64_t key = 0;
    std::int64_t id = 0;
};

struct LevelPage {
    std::vector<LevelSummary> levels;
    bool more = false;  // a further page exists
};

enum class UploadOutcome { Stored, Replaced, UnknownUser, Banned };

class LevelStore {
  public:
    static constexpr int kPageSize = 20;

    // Opens the database that UserStore has set up (its users table must exist); throws std::runtime_error.
    explicit LevelStore(const std::filesystem::path& file);
    ~LevelStore();
    LevelStore(const LevelStore&) = delete;
    LevelStore& operator=(const LevelStore&) = delete;

    // Stores the level of `userId` named `name`, replacing that user's level of the same name, and counts the
    // upload on the user (NB_UPLOADS, LAST_UPLOAD = `lastUploadWord`).
    UploadOutcome upload(std::string_view userId, std::string_view name, std::string_view text,
                         std::int64_t pieces, std::string_view lastUploadWord, std::int64_t nowUnix);
    // Page `page` (from 0) in `order`, or with a cursor the page that follows it (or that comes before it);
    // `prefix` non-empty keeps the names that begin with it (letter case of ASCII letters ignored). A page
    // before a cursor always says `more`: the page the cursor came from follows it.
    LevelPage page(LevelOrder order, std::int64_t page, std::string_view prefix,
                   const std::optional<PageCursor>& cursor = std::nullopt);
    // True when the database cannot be written (opened read-only, or a write was refused as read-only):
    // pages and downloads still work, uploads cannot.
    bool readOnly() const;
    // The level's text, counting the download; nothing for an unknown or hidden id. Lists leave hidden levels
    // out too (server/LevelModeration.h hides them).
    std::optional<std::string> download(std::int64_t id);

    // The thumbnail of `userId`'s level `name` (checked by server/ThumbnailCheck.h); false when the user has
    // no level of that name. The thumbnail of a shown level by its id; nothing when it has none.
    bool setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg);
    std::optional<std::string> thumbnail(std::int64_t id);

    // Many levels at once in one transaction, for the benchmark's database.
    void bulkInsert(std::string_view userId, const std::vector<std::string>& names, std::string_view text,
                    std::int64_t pieces, std::int64_t firstUnix);

  private:
    void setUp(const std::filesystem::path& file);
    void close();
    sqlite3_stmt* prepare(sqlite3* db, const char* sql);
    void exec(const char* sql);
    [[noreturn]] static void fail(sqlite3* db, const std::string& what);
    void step(sqlite3_stmt* s, const char* what);

    struct Reader {
        std::mutex mutex;
        sqlite3* db = nullptr;
        // [order][searching][0: from an offset, 1: after a cursor, 2: before one]
        sqlite3_stmt* list[3][2][3] = {};
        sqlite3_stmt* text = nullptr;
        sqlite3_stmt* thumbnail = nullptr;
    };
    // As many as the clients that usually ask at once: a page holds its connection for a whole query.
    static constexpr std::size_t kReaders = 32;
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
};

}  // namespace rubble::server
