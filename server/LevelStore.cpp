/*
 * Keeps the uploaded levels in SQLite, in the same file as the users. Changes go through one
 * writing connection under `mutex_`, while lists and level texts are read through a set of
 * read-only connections, each with its own mutex and statements. The statements are prepared once
 * in setUp and reused until close. An upload checks the user, stores the level and updates the
 * user's count in one transaction, and a download reads through a reader before counting through
 * the writer. Database errors surface as std::runtime_error.
 */
#include "server/LevelStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>

#include "server/SqliteStatement.h"

namespace rubble::server {

namespace {

// SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so each one must be used
// under its mutex once the store is shared between threads.
sqlite3* openDatabase(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a handle. Its message has to be copied before the
        // handle is closed, and closing a null one does nothing.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Waits up to 5 seconds for a lock held by another connection before reporting the database
    // busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Pages go no further than this: a deeper offset would only make the database walk the index for nothing.
constexpr std::int64_t kLastPage = 100000;

// The columns of a listed level, newest first or most downloaded first, the same for every list.
constexpr const char* kListColumns =
    "SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads FROM levels l ";
// An inner join: a level whose user row is gone does not appear in lists.
constexpr const char* kListJoin = " JOIN users u ON u.id = l.user_id ";
// A half-open range rather than LIKE, so that the name index can serve it. For "ca" it takes "ca",
// "Castle" and "CAVE" but not "cb"; NOCASE folds ASCII letters only. The numbers ?1 to ?4 mean the
// same in every list statement, so page() binds them without regard to the order.
constexpr const char* kSearch = " WHERE l.name COLLATE NOCASE >= ?2 AND l.name COLLATE NOCASE < ?3 ";
// The id settles ties, so levels uploaded in the same second keep a fixed order from one page to
// the next.
constexpr const char* kNewest = " ORDER BY l.uploaded_at DESC, l.id DESC LIMIT ?4 OFFSET ?1";
constexpr const char* kMostDownloaded = " ORDER BY l.downloads DESC, l.id DESC LIMIT ?4 OFFSET ?1";

}  // namespace

LevelStore::LevelStore(const std::filesystem::path& file) {
    db_ = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The destructor does not run when a constructor throws, so whatever setUp had opened is
    // closed here.
    try {
        setUp(file);
    } catch (...) {
        close();
        throw;
    }
}

LevelStore::~LevelStore() {
    close();
}

// The order matters: tables and indexes come first, because preparing a statement fails when
// something it names is missing. The users table is not created here and must already exist in the
// file.
void LevelStore::setUp(const std::filesystem::path& file) {
    // With the write-ahead log, the readers keep reading the last committed state while the writer
    // is busy.
    exec("PRAGMA journal_mode=WAL");
    // An upload and a download count are acknowledged once committed: synced at each commit (see UserStore).
    exec("PRAGMA synchronous=FULL");
    // One level per user and name: a second upload of that name replaces it.
    exec(
        "CREATE TABLE IF NOT EXISTS levels ("
        " id INTEGER PRIMARY KEY,"
        " user_id TEXT NOT NULL REFERENCES users(id),"
        " name TEXT NOT NULL,"
        " body BLOB NOT NULL,"
        " pieces INTEGER NOT NULL,"
        " uploaded_at INTEGER NOT NULL,"
        " downloads INTEGER NOT NULL DEFAULT 0,"
        " UNIQUE (user_id, name))");
    // The columns match the ORDER BY of the lists, so a page can be read off the index without
    // sorting. Change one and the other has to follow.
    exec("CREATE INDEX IF NOT EXISTS levels_newest ON levels(uploaded_at, id)");
    exec("CREATE INDEX IF NOT EXISTS levels_downloaded ON levels(downloads, id)");
    exec("CREATE INDEX IF NOT EXISTS levels_name ON levels(name COLLATE NOCASE)");
    userExists_ = prepare(db_, "SELECT 1 FROM users WHERE id = ?1");
    levelExists_ = prepare(db_, "SELECT 1 FROM levels WHERE user_id = ?1 AND name = ?2");
    // A replaced level keeps its id and its download count, since neither is in the SET list; only
    // the body, pieces and date change.
    upsert_ =
        prepare(db_,
                "INSERT INTO levels (user_id, name, body, pieces, uploaded_at) VALUES (?1, ?2, ?3, ?4, ?5)"
                " ON CONFLICT (user_id, name) DO UPDATE SET body = excluded.body,"
                " pieces = excluded.pieces, uploaded_at = excluded.uploaded_at");
    countUpload_ =
        prepare(db_, "UPDATE users SET nb_uploads = nb_uploads + 1, last_upload = ?2 WHERE id = ?1");
    countDownload_ = prepare(db_, "UPDATE levels SET downloads = downloads + 1 WHERE id = ?1");
    // IMMEDIATE takes the write lock at the start. A transaction that began by reading could be
    // refused when it first tries to write.
    begin_ = prepare(db_, "BEGIN IMMEDIATE");
    commit_ = prepare(db_, "COMMIT");
    rollback_ = prepare(db_, "ROLLBACK");

    // A search walks the names that begin with the prefix (the name index), then orders that handful; a
    // page without a search walks the order's index from its end.
    const std::string plain = std::string(kListColumns) + kListJoin;
    // INDEXED BY makes the preparation fail if levels_name cannot be used, instead of quietly
    // falling back to another plan.
    const std::string searched = std::string(kListColumns) + "INDEXED BY levels_name" + kListJoin + kSearch;
    // Opened last, since a read-only connection could create neither the file nor the tables its
    // statements need.
    for (Reader& r : readers_) {
        r.db = openDatabase(file, SQLITE_OPEN_READONLY);
        r.list[0][0] = prepare(r.db, (plain + kNewest).c_str());
        r.list[0][1] = prepare(r.db, (searched + kNewest).c_str());
        r.list[1][0] = prepare(r.db, (plain + kMostDownloaded).c_str());
        r.list[1][1] = prepare(r.db, (searched + kMostDownloaded).c_str());
        r.text = prepare(r.db, "SELECT body FROM levels WHERE id = ?1");
    }
}

// Statements go before their connection, because sqlite3_close refuses one that still has some.
// Finalizing or closing null does nothing, which lets this run after a partial setUp as long as
// unset pointers are null. The pointers are not cleared, so it may run only once: from the
// constructor's catch or from the destructor.
void LevelStore::close() {
    for (Reader& r : readers_) {
        for (auto& byOrder : r.list)
            for (sqlite3_stmt* s : byOrder) sqlite3_finalize(s);
        sqlite3_finalize(r.text);
        sqlite3_close(r.db);
    }
    for (sqlite3_stmt* s :
         {userExists_, levelExists_, upsert_, countUpload_, countDownload_, begin_, commit_, rollback_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

// A thread gets the same reader each time, but two threads may hash to the same one, so the caller
// must still lock its mutex.
LevelStore::Reader& LevelStore::readerForThisThread() {
    return readers_[std::hash<std::thread::id>{}(std::this_thread::get_id()) % kReaders];
}

// `db` must be the connection the failed call used, and nothing else may run on it in between, or
// the message would belong to another call.
void LevelStore::fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void LevelStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, sql);
}

sqlite3_stmt* LevelStore::prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) fail(db, sql);
    return s;
}

// For statements of the writing connection that return no rows: a row counts as a failure, and the
// message is read from `db_`. The caller holds `mutex_`.
void LevelStore::step(sqlite3_stmt* s, const char* what) {
    StatementUse use{s};
    if (sqlite3_step(s) != SQLITE_DONE) fail(db_, what);
}

UploadOutcome LevelStore::upload(std::string_view userId, std::string_view name, std::string_view text,
                                 std::int64_t pieces, std::string_view lastUploadWord, std::int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    // Outside the try block: if the transaction does not begin, there is nothing to roll back.
    step(begin_, "begin");
    try {
        auto found = [&](sqlite3_stmt* s) {
            const int rc = sqlite3_step(s);
            // Anything but a row or the end is an error; treating it as "not found" would report a
            // busy database as an unknown user.
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db_, "lookup");
            return rc == SQLITE_ROW;
        };
        UploadOutcome outcome = UploadOutcome::Stored;
        {
            StatementUse use{userExists_};
            bindText(userExists_, 1, userId);
            if (!found(userExists_)) outcome = UploadOutcome::UnknownUser;
        }
        if (outcome != UploadOutcome::UnknownUser) {
            {
                StatementUse use{levelExists_};
                bindText(levelExists_, 1, userId);
                bindText(levelExists_, 2, name);
                // Looked up before the upsert, which would make the row exist in either case. The
                // lock taken by the begin statement keeps the answer true until the commit.
                if (found(levelExists_)) outcome = UploadOutcome::Replaced;
            }
            {
                StatementUse use{upsert_};
                bindText(upsert_, 1, userId);
                bindText(upsert_, 2, name);
                sqlite3_bind_blob(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(upsert_, 4, pieces);
                sqlite3_bind_int64(upsert_, 5, nowUnix);
                if (sqlite3_step(upsert_) != SQLITE_DONE) fail(db_, "store level");
            }
            {
                // A replacement counts as an upload too, so the user's number can exceed the
                // levels stored.
                StatementUse use{countUpload_};
                bindText(countUpload_, 1, userId);
                bindText(countUpload_, 2, lastUploadWord);
                if (sqlite3_step(countUpload_) != SQLITE_DONE) fail(db_, "count upload");
            }
        }
        // Reached for an unknown user as well, where it ends a transaction that changed nothing.
        step(commit_, "commit");
        return outcome;
    } catch (...) {
        StatementUse use{rollback_};
        // The result is ignored so that the first error is the one the caller sees; SQLite may
        // already have rolled back by itself. A failed commit also ends up here, leaving the
        // connection free for the next begin.
        sqlite3_step(rollback_);
        throw;
    }
}

LevelPage LevelStore::page(LevelOrder order, std::int64_t page, std::string_view prefix) {
    // Clamped before the multiplication, so the offset stays between 0 and 100000 * 20 = 2000000
    // whatever the request says.
    page = std::clamp<std::int64_t>(page, 0, kLastPage);
    Reader& reader = readerForThisThread();
    std::lock_guard lock(reader.mutex);
    const bool searching = !prefix.empty();
    sqlite3_stmt* s = reader.list[order == LevelOrder::MostDownloaded ? 1 : 0][searching ? 1 : 0];
    StatementUse use{s};
    sqlite3_bind_int64(s, 1, page * kPageSize);
    // The statements without a search contain neither ?2 nor ?3, so these are bound only here.
    if (searching) {
        bindText(s, 2, prefix);
        // Every name that begins with the prefix sorts below the prefix followed by a byte no UTF-8 text
        // holds.
        std::string after(prefix);
        after += '\xFF';
        bindText(s, 3, after);
    }
    sqlite3_bind_int(s, 4, kPageSize + 1);  // one more tells whether a further page exists
    LevelPage result;
    for (int rc; (rc = sqlite3_step(s)) != SQLITE_DONE;) {
        if (rc != SQLITE_ROW) fail(reader.db, "level list");
        // Up to 21 rows are asked for; the 21st is not returned and only sets `more`.
        if (result.levels.size() == static_cast<std::size_t>(kPageSize)) {
            result.more = true;
            break;
        }
        LevelSummary l;
        l.id = sqlite3_column_int64(s, 0);
        l.name = columnText(s, 1);
        l.author = columnText(s, 2);
        l.pieces = sqlite3_column_int64(s, 3);
        l.uploadedAt = sqlite3_column_int64(s, 4);
        l.downloads = sqlite3_column_int64(s, 5);
        result.levels.push_back(std::move(l));
    }
    return result;
}

std::optional<std::string> LevelStore::download(std::int64_t id) {
    // The text is copied out and the reader released before `mutex_` is taken, so no thread holds
    // both locks and a wait for the writer does not block other readers.
    std::string text;
    {
        Reader& reader = readerForThisThread();
        std::lock_guard lock(reader.mutex);
        StatementUse use{reader.text};
        sqlite3_bind_int64(reader.text, 1, id);
        const int rc = sqlite3_step(reader.text);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) fail(reader.db, "level download");
        // SQLite returns null for an empty blob, hence the "" with a length of 0.
        const void* blob = sqlite3_column_blob(reader.text, 0);
        text.assign(static_cast<const char*>(blob ? blob : ""),
                    static_cast<std::size_t>(sqlite3_column_bytes(reader.text, 0)));
    }
    std::lock_guard lock(mutex_);
    StatementUse use{countDownload_};
    sqlite3_bind_int64(countDownload_, 1, id);
    // The count is part of the download: if it cannot be written, the caller gets the exception
    // and not the text.
    if (sqlite3_step(countDownload_) != SQLITE_DONE) fail(db_, "count download");
    return text;
}

// Uses the same upsert as upload(), so a name given twice keeps its last place, but neither looks
// up the user nor changes the upload count. An error undoes the whole batch.
void LevelStore::bulkInsert(std::string_view userId, const std::vector<std::string>& names,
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
            // Each level is one second younger than the one before: from 1000, three names get
            // 1000, 1001 and 1002, and the last is listed first among the newest.
            sqlite3_bind_int64(upsert_, 5, at++);
            if (sqlite3_step(upsert_) != SQLITE_DONE) fail(db_, "store level");
        }
        step(commit_, "commit");
    } catch (...) {
        StatementUse use{rollback_};
        sqlite3_step(rollback_);
        throw;
    }
}

}  // namespace rubble::server
