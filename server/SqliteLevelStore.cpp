#include "server/SqliteLevelStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/SqliteSchema.h"
#include "server/SqliteStatement.h"

namespace rubble::server {

namespace {

sqlite3* openDatabase(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// The columns of a listed level, the same for every list; a search takes the id and the order keys from its
// term's row (the same values), so that the planner sees its index give them in order.
constexpr const char* kListColumns =
    "SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads, l.votes FROM ";
constexpr const char* kSearchColumns =
    "SELECT t.level_id, l.name, u.name, l.pieces, t.uploaded_at, t.downloads, t.votes FROM ";
constexpr const char* kShown = " WHERE l.hidden = 0 ";
// A search walks its term's rows in the order's index (?2: the term; CROSS JOIN keeps that walk the outer
// loop) and keeps the names that begin with the whole text (?7, and ?3: the text followed by a byte no UTF-8
// text holds), which for a text no longer than a term is each of those rows.
constexpr const char* kSearch =
    " AND t.term = ?2 AND l.name COLLATE NOCASE >= ?7 AND l.name COLLATE NOCASE < ?3 ";

// The index of the search terms in each order (the newest's is the table's own key).
const char* termIndex(const std::string& keyColumn) {
    return keyColumn == "uploaded_at" ? ""
           : keyColumn == "downloads" ? " INDEXED BY level_terms_downloaded"
                                      : " INDEXED BY level_terms_top";
}

// One list's statement: its order's key column, whether it searches, and where the page starts (0: an
// offset, 1: after a cursor, 2: before one, walking the order backwards).
std::string listSql(const std::string& keyColumn, bool searching, int start) {
    const std::string key = (searching ? "t." : "l.") + keyColumn;
    const std::string id = searching ? "t.level_id" : "l.id";
    const char* direction = start == 2 ? " ASC" : " DESC";
    const char* beyond = start == 2 ? " > " : " < ";
    const std::string select = std::string(searching ? kSearchColumns : kListColumns) +
                               (searching ? std::string("level_terms t") + termIndex(keyColumn) +
                                                " CROSS JOIN levels l ON l.id = t.level_id"
                                          : std::string("levels l")) +
                               " JOIN users u ON u.id = l.user_id" + kShown + (searching ? kSearch : "");
    const std::string limit = " LIMIT ?4 OFFSET ?1";
    if (start == 0) return select + " ORDER BY " + key + direction + ", " + id + direction + limit;
    // The rest of the cursor's key (ties, by id) and the keys beyond it, as two walks of the order's index
    // merged: each starts at its place in the index, so the page costs the same anywhere in the list,
    // however many levels share a key (a million with no download yet).
    const std::string column = keyColumn == "uploaded_at" ? "5" : keyColumn == "downloads" ? "6" : "7";
    return select + " AND " + key + " = ?5 AND " + id + beyond + "?6 UNION ALL " + select + " AND " + key +
           beyond + "?5 ORDER BY " + column + direction + ", 1" + direction + limit;
}

}  // namespace

SqliteLevelStore::SqliteLevelStore(const std::filesystem::path& file) {
    db_ = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        setUp(file);
    } catch (...) {
        close();
        throw;
    }
}

SqliteLevelStore::~SqliteLevelStore() {
    close();
}

void SqliteLevelStore::setUp(const std::filesystem::path& file) {
    sqliteExec(db_, "PRAGMA journal_mode=WAL");
    // An upload and a download count are acknowledged once committed: synced at each commit (see UserStore).
    sqliteExec(db_, "PRAGMA synchronous=FULL");
    // An upload writes its search terms at scattered places of their indexes: the writer keeps 64 MiB of
    // pages (the default 2 MiB rereads most of them from the file on a large database).
    sqliteExec(db_, "PRAGMA cache_size=-65536");
    migrateSqlite(db_);
    openedReadOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    userExists_ = sqlitePrepare(db_, "SELECT banned FROM users WHERE id = ?1");
    levelExists_ = sqlitePrepare(db_, "SELECT 1 FROM levels WHERE user_id = ?1 AND name = ?2");
    upsert_ = sqlitePrepare(
        db_,
        "INSERT INTO levels (user_id, name, body, pieces, uploaded_at) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT (user_id, name) DO UPDATE SET body = excluded.body,"
        " pieces = excluded.pieces, uploaded_at = excluded.uploaded_at");
    countUpload_ =
        sqlitePrepare(db_, "UPDATE users SET nb_uploads = nb_uploads + 1, last_upload = ?2 WHERE id = ?1");
    countDownload_ = sqlitePrepare(db_, "UPDATE levels SET downloads = downloads + 1 WHERE id = ?1");
    setThumbnail_ = sqlitePrepare(db_,
                                  "UPDATE levels SET thumbnail = ?3 WHERE user_id = ?1 AND name = ?2"
                                  " AND (SELECT banned FROM users WHERE id = ?1) = 0");
    begin_ = sqlitePrepare(db_, "BEGIN IMMEDIATE");
    commit_ = sqlitePrepare(db_, "COMMIT");
    rollback_ = sqlitePrepare(db_, "ROLLBACK");

    // A page walks the order's index (or, searching, its term's) from its end, or from its cursor.
    for (Reader& r : readers_) {
        r.db = openDatabase(file, SQLITE_OPEN_READONLY);
        const char* keys[] = {"uploaded_at", "downloads", "votes"};
        for (int order = 0; order < 3; ++order)
            for (int searching = 0; searching < 2; ++searching)
                for (int start = 0; start < 3; ++start)
                    r.list[order][searching][start] =
                        sqlitePrepare(r.db, listSql(keys[order], searching == 1, start).c_str());
        r.text = sqlitePrepare(r.db, "SELECT body FROM levels WHERE id = ?1 AND hidden = 0");
        r.thumbnail = sqlitePrepare(r.db, "SELECT thumbnail FROM levels WHERE id = ?1 AND hidden = 0");
    }
}

void SqliteLevelStore::close() {
    for (Reader& r : readers_) {
        for (auto& byOrder : r.list)
            for (auto& bySearch : byOrder)
                for (sqlite3_stmt* s : bySearch) sqlite3_finalize(s);
        sqlite3_finalize(r.text);
        sqlite3_finalize(r.thumbnail);
        sqlite3_close(r.db);
    }
    for (sqlite3_stmt* s : {userExists_, levelExists_, upsert_, countUpload_, countDownload_, setThumbnail_,
                            begin_, commit_, rollback_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

SqliteLevelStore::Reader& SqliteLevelStore::readerForThisThread() {
    // Each thread gets the next number at its first read, so that the worker threads spread evenly over the
    // connections (a hash of their ids put several on one connection and left others idle).
    static std::atomic<unsigned> threadsSeen{0};
    thread_local const unsigned thisThread = threadsSeen++;
    return readers_[thisThread % kReaders];
}

void SqliteLevelStore::step(sqlite3_stmt* s, const char* what) {
    StatementUse use{s};
    if (sqlite3_step(s) != SQLITE_DONE) sqliteFail(db_, what);
}

UploadOutcome SqliteLevelStore::upload(std::string_view userId, std::string_view name, std::string_view text,
                                       std::int64_t pieces, std::string_view lastUploadWord,
                                       std::int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    step(begin_, "begin");
    try {
        auto found = [&](sqlite3_stmt* s) {
            const int rc = sqlite3_step(s);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) sqliteFail(db_, "lookup");
            return rc == SQLITE_ROW;
        };
        UploadOutcome outcome = UploadOutcome::Stored;
        {
            StatementUse use{userExists_};
            bindText(userExists_, 1, userId);
            if (!found(userExists_))
                outcome = UploadOutcome::UnknownUser;
            else if (sqlite3_column_int(userExists_, 0) != 0)
                outcome = UploadOutcome::Banned;
        }
        if (outcome == UploadOutcome::Stored) {
            {
                StatementUse use{levelExists_};
                bindText(levelExists_, 1, userId);
                bindText(levelExists_, 2, name);
                if (found(levelExists_)) outcome = UploadOutcome::Replaced;
            }
            {
                StatementUse use{upsert_};
                bindText(upsert_, 1, userId);
                bindText(upsert_, 2, name);
                sqlite3_bind_blob(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(upsert_, 4, pieces);
                sqlite3_bind_int64(upsert_, 5, nowUnix);
                if (sqlite3_step(upsert_) != SQLITE_DONE) sqliteFail(db_, "store level");
            }
            {
                StatementUse use{countUpload_};
                bindText(countUpload_, 1, userId);
                bindText(countUpload_, 2, lastUploadWord);
                if (sqlite3_step(countUpload_) != SQLITE_DONE) sqliteFail(db_, "count upload");
            }
        }
        step(commit_, "commit");
        return outcome;
    } catch (...) {
        StatementUse use{rollback_};
        sqlite3_step(rollback_);
        throw;
    }
}

LevelPage SqliteLevelStore::page(LevelOrder order, std::int64_t page, std::string_view prefix,
                                 const std::optional<PageCursor>& cursor) {
    page = std::clamp<std::int64_t>(page, 0, kLastPage);
    Reader& reader = readerForThisThread();
    std::lock_guard lock(reader.mutex);
    const bool searching = !prefix.empty();
    const int start = !cursor ? 0 : cursor->side == PageCursor::Side::After ? 1 : 2;
    sqlite3_stmt* s = reader.list[static_cast<int>(order)][searching ? 1 : 0][start];
    StatementUse use{s};
    sqlite3_bind_int64(s, 1, cursor ? 0 : page * kPageSize);
    if (searching) {
        bindText(s, 2, searchTerm(prefix));
        bindText(s, 7, prefix);
        // Every name that begins with the prefix sorts below the prefix followed by a byte no UTF-8 text
        // holds.
        std::string after(prefix);
        after += '\xFF';
        bindText(s, 3, after);
    }
    sqlite3_bind_int(s, 4, kPageSize + 1);  // one more tells whether a further page exists
    if (cursor) {
        sqlite3_bind_int64(s, 5, cursor->key);
        sqlite3_bind_int64(s, 6, cursor->id);
    }
    LevelPage result;
    bool further = false;
    for (int rc; (rc = sqlite3_step(s)) != SQLITE_DONE;) {
        if (rc != SQLITE_ROW) sqliteFail(reader.db, "level list");
        if (result.levels.size() == static_cast<std::size_t>(kPageSize)) {
            further = true;
            break;
        }
        LevelSummary l;
        l.id = sqlite3_column_int64(s, 0);
        l.name = columnText(s, 1);
        l.author = columnText(s, 2);
        l.pieces = sqlite3_column_int64(s, 3);
        l.uploadedAt = sqlite3_column_int64(s, 4);
        l.downloads = sqlite3_column_int64(s, 5);
        l.votes = sqlite3_column_int64(s, 6);
        result.levels.push_back(std::move(l));
    }
    if (start == 2) {
        // Walked backwards from the cursor: the nearest rows came first.
        std::reverse(result.levels.begin(), result.levels.end());
        result.more = true;
    } else {
        result.more = further;
    }
    return result;
}

void SqliteLevelStore::configureUploads(double perHour) {
    uploads_.configure(perHour / 60.0, perHour);
}

bool SqliteLevelStore::allowUpload(std::string_view userId) {
    return uploads_.allow(std::string(userId));
}

bool SqliteLevelStore::readOnly() const {
    return openedReadOnly_ || refusedAsReadOnly_;
}

std::optional<std::string> SqliteLevelStore::download(std::int64_t id) {
    std::string text;
    {
        Reader& reader = readerForThisThread();
        std::lock_guard lock(reader.mutex);
        StatementUse use{reader.text};
        sqlite3_bind_int64(reader.text, 1, id);
        const int rc = sqlite3_step(reader.text);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) sqliteFail(reader.db, "level download");
        text = columnBlob(reader.text, 0);
    }
    std::lock_guard lock(mutex_);
    StatementUse use{countDownload_};
    sqlite3_bind_int64(countDownload_, 1, id);
    // The count is the download's side effect, never its condition: a database that cannot be written
    // still hands out its levels.
    if (sqlite3_step(countDownload_) != SQLITE_DONE) {
        if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_READONLY) refusedAsReadOnly_ = true;
    } else {
        refusedAsReadOnly_ = false;
    }
    return text;
}

bool SqliteLevelStore::setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg) {
    std::lock_guard lock(mutex_);
    StatementUse use{setThumbnail_};
    bindText(setThumbnail_, 1, userId);
    bindText(setThumbnail_, 2, name);
    sqlite3_bind_blob(setThumbnail_, 3, jpeg.data(), static_cast<int>(jpeg.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(setThumbnail_) != SQLITE_DONE) sqliteFail(db_, "store thumbnail");
    return sqlite3_changes(db_) > 0;
}

std::optional<std::string> SqliteLevelStore::thumbnail(std::int64_t id) {
    Reader& reader = readerForThisThread();
    std::lock_guard lock(reader.mutex);
    StatementUse use{reader.thumbnail};
    sqlite3_bind_int64(reader.thumbnail, 1, id);
    const int rc = sqlite3_step(reader.thumbnail);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) sqliteFail(reader.db, "thumbnail");
    if (sqlite3_column_type(reader.thumbnail, 0) == SQLITE_NULL) return std::nullopt;
    return columnBlob(reader.thumbnail, 0);
}

void SqliteLevelStore::bulkInsert(std::string_view userId, const std::vector<std::string>& names,
                                  std::string_view text, std::int64_t pieces, std::int64_t firstUnix) {
    std::lock_guard lock(mutex_);
    step(begin_, "begin");
    try {
        std::int64_t at = firstUnix;
        for (const std::string& name : names) {
            StatementUse use{upsert_};
            bindText(upsert_, 1, userId);
            bindText(upsert_, 2, name);
            sqlite3_bind_blob(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(upsert_, 4, pieces);
            sqlite3_bind_int64(upsert_, 5, at++);
            if (sqlite3_step(upsert_) != SQLITE_DONE) sqliteFail(db_, "store level");
        }
        step(commit_, "commit");
    } catch (...) {
        StatementUse use{rollback_};
        sqlite3_step(rollback_);
        throw;
    }
}

}  // namespace rubble::server
