#include "server/PostgresLevelStore.h"

#include <algorithm>
#include <string>

namespace rubble::server {

namespace {

constexpr const char* kReadOnlyState = "25006";  // a write on a read-only server (a hot standby)

constexpr const char* kUpsert =
    "INSERT INTO levels (user_id, name, body, pieces, uploaded_at) VALUES ($1, $2, $3, $4, $5)"
    " ON CONFLICT (user_id, name) DO UPDATE SET body = excluded.body, pieces = excluded.pieces,"
    " uploaded_at = excluded.uploaded_at"
    " RETURNING (xmax = 0)";  // true when the row is new

// One list's statement: its order's key column, whether it searches, and where the page starts: an offset,
// or after (before) a cursor, walking the order's index (searching, its term's) from there. Parameters: $1
// the rows, $2 the offset, then the term when searching and the whole text when it is longer, then the
// cursor's key and id.
std::string listSql(const char* keyColumn, bool searching, bool longSearch, int start) {
    const std::string key = (searching ? "t." : "l.") + std::string(keyColumn);
    const std::string id = searching ? "t.level_id" : "l.id";
    const char* direction = start == 2 ? " ASC" : " DESC";
    std::string sql =
        std::string("SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads, l.votes FROM ") +
        (searching ? "level_terms t JOIN levels l ON l.id = t.level_id" : "levels l") +
        " JOIN users u ON u.id = l.user_id WHERE l.hidden = 0";
    int next = 3;
    if (searching) {
        // The term's rows are the matches of a text no longer than a term. A longer text keeps those whose
        // name begins with it (every such name sorts below the text followed by the last code point); those
        // are few, so the planner may as well find them by name.
        sql += " AND t.term = $3";
        ++next;
        if (longSearch) {
            sql +=
                " AND lower(l.name COLLATE \"C\") >= lower($4::text COLLATE \"C\")"
                " AND lower(l.name COLLATE \"C\") < lower($4::text COLLATE \"C\") || chr(1114111)";
            ++next;
        }
    }
    if (start != 0) {
        sql += " AND (" + key + ", " + id + ")" + (start == 2 ? " > " : " < ") + "($" + std::to_string(next) +
               "::bigint, $" + std::to_string(next + 1) + "::bigint)";
    }
    return sql + " ORDER BY " + key + direction + ", " + id + direction + " LIMIT $1 OFFSET $2";
}

}  // namespace

UploadOutcome PostgresLevelStore::upload(std::string_view userId, std::string_view name,
                                         std::string_view text, std::int64_t pieces,
                                         std::string_view lastUploadWord, std::int64_t nowUnix) {
    auto db = pool_->lease();
    return db->transaction([&] {
        // The user's row stays locked to the end: a ban cannot slip in between the check and the store.
        const PgResult user =
            db->exec("SELECT banned FROM users WHERE id = $1 FOR UPDATE", PgParams().text(userId));
        if (user.rows() == 0) return UploadOutcome::UnknownUser;
        if (user.integer(0, 0) != 0) return UploadOutcome::Banned;
        const PgResult stored = db->exec(
            kUpsert, PgParams().text(userId).text(name).bytes(text).integer(pieces).integer(nowUnix));
        db->exec("UPDATE users SET nb_uploads = nb_uploads + 1, last_upload = $2 WHERE id = $1",
                 PgParams().text(userId).text(lastUploadWord));
        return stored.text(0, 0) == "t" ? UploadOutcome::Stored : UploadOutcome::Replaced;
    });
}

bool PostgresLevelStore::allowUpload(std::string_view userId) {
    return spendAllowance(*pool_, "upload:" + std::string(userId), uploadsPerHour_);
}

LevelPage PostgresLevelStore::page(LevelOrder order, std::int64_t page, std::string_view prefix,
                                   const std::optional<PageCursor>& cursor) {
    page = std::clamp<std::int64_t>(page, 0, kLastPage);
    const char* keys[] = {"uploaded_at", "downloads", "votes"};
    const bool searching = !prefix.empty();
    const int start = !cursor ? 0 : cursor->side == PageCursor::Side::After ? 1 : 2;
    const std::string sql =
        listSql(keys[static_cast<int>(order)], searching, prefix.size() > kSearchTermBytes, start);
    PgParams params;
    params.integer(kPageSize + 1).integer(cursor ? 0 : page * kPageSize);  // one more tells of a further page
    if (searching) params.bytes(searchTerm(prefix));
    if (prefix.size() > kSearchTermBytes) params.text(prefix);
    if (cursor) params.integer(cursor->key).integer(cursor->id);
    auto db = pool_->lease();
    const PgResult r = db->exec(sql.c_str(), params);
    LevelPage result;
    for (int row = 0; row < r.rows(); ++row) {
        if (row == kPageSize) break;
        result.levels.push_back(LevelSummary{r.integer(row, 0), r.text(row, 1), r.text(row, 2),
                                             r.integer(row, 3), r.integer(row, 4), r.integer(row, 5),
                                             r.integer(row, 6)});
    }
    if (start == 2) {
        // Walked backwards from the cursor: the nearest rows came first.
        std::reverse(result.levels.begin(), result.levels.end());
        result.more = true;
    } else {
        result.more = r.rows() > kPageSize;
    }
    return result;
}

std::optional<std::string> PostgresLevelStore::download(std::int64_t id) {
    auto db = pool_->lease();
    const PgResult r =
        db->exec("SELECT body FROM levels WHERE id = $1 AND hidden = 0", PgParams().integer(id), true);
    if (r.rows() == 0) return std::nullopt;
    std::string text = r.text(0, 0);
    // The count is the download's side effect, never its condition: a database that cannot be written
    // still hands out its levels.
    try {
        db->exec("UPDATE levels SET downloads = downloads + 1 WHERE id = $1", PgParams().integer(id));
        refusedAsReadOnly_ = false;
    } catch (const PgError& e) {
        if (e.sqlState != kReadOnlyState) throw;
        refusedAsReadOnly_ = true;
    }
    return text;
}

bool PostgresLevelStore::setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg) {
    auto db = pool_->lease();
    return db->exec(
                 "UPDATE levels SET thumbnail = $3 WHERE user_id = $1 AND name = $2"
                 " AND (SELECT banned FROM users WHERE id = $1) = 0",
                 PgParams().text(userId).text(name).bytes(jpeg))
               .changed() > 0;
}

std::optional<std::string> PostgresLevelStore::thumbnail(std::int64_t id) {
    auto db = pool_->lease();
    const PgResult r =
        db->exec("SELECT thumbnail FROM levels WHERE id = $1 AND hidden = 0", PgParams().integer(id), true);
    if (r.rows() == 0 || r.null(0, 0)) return std::nullopt;
    return r.text(0, 0);
}

void PostgresLevelStore::bulkInsert(std::string_view userId, const std::vector<std::string>& names,
                                    std::string_view text, std::int64_t pieces, std::int64_t firstUnix) {
    auto db = pool_->lease();
    db->transaction([&] {
        std::int64_t at = firstUnix;
        for (const std::string& name : names)
            db->exec(kUpsert, PgParams().text(userId).text(name).bytes(text).integer(pieces).integer(at++));
        return 0;
    });
}

}  // namespace rubble::server
