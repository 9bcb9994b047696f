#pragma once
// The uploaded levels, whatever database holds them: SQLite (server/SqliteLevelStore.h) or PostgreSQL
// (server/PostgresLevelStore.h), beside the users. An upload and its user's upload count change in one
// transaction. Safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A search walks the levels whose name begins with a term: its first kSearchTermBytes bytes, ASCII letters
// in lower case (the search ignores their case). A longer search walks its first bytes' levels and keeps
// those its whole text begins.
inline constexpr std::size_t kSearchTermBytes = 8;
inline std::string searchTerm(std::string_view prefix) {
    std::string term(prefix.substr(0, kSearchTermBytes));
    for (char& c : term)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return term;
}

class LevelStore {
  public:
    static constexpr int kPageSize = 20;
    // Pages go no further than this: a deeper offset would only make the database walk the index for nothing.
    static constexpr std::int64_t kLastPage = 100000;

    virtual ~LevelStore() = default;

    // Stores the level of `userId` named `name`, replacing that user's level of the same name, and counts the
    // upload on the user (NB_UPLOADS, LAST_UPLOAD = `lastUploadWord`).
    virtual UploadOutcome upload(std::string_view userId, std::string_view name, std::string_view text,
                                 std::int64_t pieces, std::string_view lastUploadWord,
                                 std::int64_t nowUnix) = 0;
    // Uploads a user may make an hour (and at once), 0 turning the limit off; and one upload's allowance of
    // `userId` taken, false when it is spent. The allowance holds for every server on the database.
    virtual void configureUploads(double perHour) = 0;
    virtual bool allowUpload(std::string_view userId) = 0;
    // Page `page` (from 0) in `order`, or with a cursor the page that follows it (or that comes before it);
    // `prefix` non-empty keeps the names that begin with it (letter case of ASCII letters ignored), walking
    // its term's index in the list's order. A page before a cursor always says `more`: the page the cursor
    // came from follows it.
    virtual LevelPage page(LevelOrder order, std::int64_t page, std::string_view prefix,
                           const std::optional<PageCursor>& cursor = std::nullopt) = 0;
    // True when the database cannot be written (opened read-only, or a write was refused as read-only):
    // pages and downloads still work, uploads cannot.
    virtual bool readOnly() const = 0;
    // The level's text, counting the download; nothing for an unknown or hidden id. Lists leave hidden levels
    // out too (server/LevelModeration.h hides them).
    virtual std::optional<std::string> download(std::int64_t id) = 0;

    // The thumbnail of `userId`'s level `name` (checked by server/ThumbnailCheck.h); false when the user has
    // no level of that name. The thumbnail of a shown level by its id; nothing when it has none.
    virtual bool setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg) = 0;
    virtual std::optional<std::string> thumbnail(std::int64_t id) = 0;

    // Many levels at once in one transaction, for the benchmark's database.
    virtual void bulkInsert(std::string_view userId, const std::vector<std::string>& names,
                            std::string_view text, std::int64_t pieces, std::int64_t firstUnix) = 0;
};

}  // namespace rubble::server
