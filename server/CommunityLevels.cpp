/*
 * Answers the community requests by checking the input, asking one of the stores and turning its
 * result into a short text reply. A caller asks handles() first and passes on to serve() only what
 * it accepts, since serve() picks the handler by path alone. Refusals inside the handlers are told
 * by a "failed:REASON" body, and only a missing thumbnail also changes the status there. The
 * handlers keep no state between requests: users, levels and votes live in the stores, and the one
 * setting held here is the number of reports that hides a level.
 */
#include "server/CommunityLevels.h"

#include <charconv>
#include <chrono>

#include "server/LevelCheck.h"
#include "server/ThumbnailCheck.h"
#include "server/UserId.h"

namespace rubble::server {

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kListPath = "/levels.php";
constexpr const char* kDownloadPath = "/download_level.php";
constexpr const char* kVotePath = "/vote_level.php";
constexpr const char* kReportPath = "/report_level.php";
constexpr const char* kThumbnailUploadPath = "/upload_thumbnail.php";
constexpr const char* kThumbnailPath = "/thumbnail.php";

std::int64_t nowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads a whole decimal number or nothing: an empty text, "5x", "+5" and a value too large for 64
// bits all give nullopt, while "-5" is read. The callers thus treat a missing parameter like a
// malformed one.
std::optional<std::int64_t> readInteger(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "KEY,ID" of a page cursor; nothing when malformed.
std::optional<PageCursor> readCursor(const std::string& text, PageCursor::Side side) {
    // The split is at the first comma: "120,7" gives key 120 and id 7, while "1,2,3" leaves "2,3"
    // for the id, which readInteger refuses.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto key = readInteger(text.substr(0, comma));
    const auto id = readInteger(text.substr(comma + 1));
    if (!key || !id) return std::nullopt;
    return PageCursor{side, *key, *id};
}

}  // namespace

// Method and path must both match, so a GET of the upload path is not taken. A new route needs its
// entry here as well as its branch in serve(), or it never arrives there.
bool CommunityLevels::handles(const HttpRequest& req) {
    if (req.method == "POST")
        return req.path == kUploadPath || req.path == kVotePath || req.path == kReportPath ||
               req.path == kThumbnailUploadPath;
    return req.method == "GET" &&
           (req.path == kListPath || req.path == kDownloadPath || req.path == kThumbnailPath);
}

void CommunityLevels::serve(const HttpRequest& req, HttpReply& res, bool maintenance, bool readOnly) {
    // Maintenance stops reads too; a read-only database stops only the POSTs, which are the
    // requests that write.
    if (maintenance || (readOnly && req.method == "POST")) {
        res.status = 503;
        res.setContent("failed:maintenance", kText);
        return;
    }
    // The last branch takes whatever is left as a download, which holds only because handles() let
    // no other path through.
    if (req.path == kUploadPath)
        upload(req, res);
    else if (req.path == kThumbnailUploadPath)
        uploadThumbnail(req, res);
    else if (req.path == kThumbnailPath)
        thumbnail(req, res);
    else if (req.path == kVotePath || req.path == kReportPath)
        judge(req, res, req.path == kReportPath);
    else if (req.path == kListPath)
        list(req, res);
    else
        download(req, res);
}

void CommunityLevels::upload(const HttpRequest& req, HttpReply& res) {
    auto refuse = [&](const std::string& reason) { res.setContent("failed:" + reason, kText); };
    const std::string userId = req.header("X-Rubble-User");
    if (!looksLikeUserId(userId)) return refuse("unknown_user");
    // The listener has decoded the query: the name is exactly the bytes the player's file name holds.
    const std::string name = req.param("name");
    if (!isPlainLevelName(name)) return refuse("invalid_name");
    const LevelCheck check = checkLevelText(req.body);
    if (check.verdict != LevelVerdict::Accepted) return refuse(levelRefusalReason(check.verdict));
    // Only uploads that would be stored spend the user's allowance, and only a known user has one: a forged
    // id is refused before it makes a bucket (a lookup in memory, no lock a writer holds).
    if (!users_.findById(userId)) return refuse("unknown_user");
    if (!store_.allowUpload(userId)) return refuse("too_many_uploads");
    const std::string word = wordForm(name);
    // The store still judges the account itself, so a banned user, whom the lookup above does not
    // tell apart, is refused here. Only the two outcomes that kept the level reach noteUpload, so
    // a refused upload never raises the user's count.
    switch (store_.upload(userId, name, req.body, static_cast<std::int64_t>(check.pieces), word, nowUnix())) {
        case UploadOutcome::Stored:
            users_.noteUpload(userId);
            res.setContent("success:stored", kText);
            break;
        case UploadOutcome::Replaced:
            users_.noteUpload(userId);
            res.setContent("success:replaced", kText);
            break;
        case UploadOutcome::UnknownUser:
            refuse("unknown_user");
            break;
        case UploadOutcome::Banned:
            refuse("banned");
            break;
    }
}

void CommunityLevels::uploadThumbnail(const HttpRequest& req, HttpReply& res) {
    auto reply = [&](const std::string& text) { res.setContent(text, kText); };
    const std::string userId = req.header("X-Rubble-User");
    // The shape of the id is tested first, so a malformed one costs no lookup.
    if (!looksLikeUserId(userId) || !users_.findById(userId)) return reply("failed:unknown_user");
    switch (checkThumbnail(req.body)) {
        case ThumbnailVerdict::TooLarge:
            return reply("failed:too_large");
        case ThumbnailVerdict::NotJpeg:
            return reply("failed:not_jpeg");
        case ThumbnailVerdict::Accepted:
            break;
    }
    reply(store_.setThumbnail(userId, req.param("name"), req.body) ? "success:stored"
                                                                   : "failed:unknown_level");
}

void CommunityLevels::thumbnail(const HttpRequest& req, HttpReply& res) {
    std::optional<std::string> jpeg;
    // An id that does not parse leaves `jpeg` empty and ends in the same 404 as a level without a
    // picture.
    if (const auto id = readInteger(req.param("id"))) jpeg = store_.thumbnail(*id);
    if (!jpeg) {
        res.status = 404;
        return res.setContent("failed:no_thumbnail", kText);
    }
    res.setContent(std::move(*jpeg), "image/jpeg");
    // A level's picture changes only with a new upload of it: a browser may keep it a while.
    res.setHeader("Cache-Control", "max-age=300");
}

void CommunityLevels::judge(const HttpRequest& req, HttpReply& res, bool isReport) {
    auto reply = [&](const std::string& text) { res.setContent(text, kText); };
    const std::string userId = req.header("X-Rubble-User");
    if (!looksLikeUserId(userId) || !users_.findById(userId)) return reply("failed:unknown_user");
    const auto id = readInteger(req.param("id"));
    if (!id) return reply("failed:unknown_level");
    // The threshold is read afresh for each report, and is atomic because configure() may change
    // it while requests are being served. A vote has no use for it.
    const VoteOutcome outcome =
        isReport ? moderation_.report(*id, userId, reportsToHide_) : moderation_.vote(*id, userId);
    switch (outcome) {
        case VoteOutcome::Counted:
            return reply(isReport ? "success:reported" : "success:voted");
        case VoteOutcome::AlreadyCounted:
            return reply(isReport ? "failed:already_reported" : "failed:already_voted");
        case VoteOutcome::UnknownLevel:
            return reply("failed:unknown_level");
        case VoteOutcome::UnknownUser:
            return reply("failed:unknown_user");
        case VoteOutcome::Banned:
            return reply("failed:banned");
        case VoteOutcome::OwnLevel:
            return reply("failed:own_level");
    }
}

void CommunityLevels::list(const HttpRequest& req, HttpReply& res) {
    const std::string orderName = req.param("order");
    // A missing or unknown order, "new" among them, falls back to the newest first.
    const LevelOrder order = orderName == "downloads" ? LevelOrder::MostDownloaded
                             : orderName == "top"     ? LevelOrder::Top
                                                      : LevelOrder::Newest;
    const std::int64_t page = readInteger(req.param("page")).value_or(0);
    const std::string prefix = req.param("q");
    // The limit counts bytes, not characters: a prefix of three-byte characters may hold 21 of
    // them (63 bytes).
    if (prefix.size() > 64 || !isUtf8Text(prefix)) {
        res.setContent("failed:invalid_search", kText);
        return;
    }
    std::optional<PageCursor> cursor;
    // The condition also assigns the cursor. When both parameters are sent, `before` is read last
    // and replaces `after`, yet a malformed one of either refuses the request.
    for (const auto& [name, side] :
         {std::pair{"after", PageCursor::Side::After}, std::pair{"before", PageCursor::Side::Before}})
        if (req.hasParam(name) && !(cursor = readCursor(req.param(name), side))) {
            res.setContent("failed:invalid_page", kText);
            return;
        }
    const LevelPage found = store_.page(order, page, prefix, cursor);
    std::string body = found.more ? "success:more=1\n" : "success:more=0\n";
    for (const LevelSummary& l : found.levels) {
        body += std::to_string(l.id);
        (body += '\t') += l.name;
        (body += '\t') += l.author;
        (body += '\t') += std::to_string(l.pieces);
        (body += '\t') += std::to_string(l.uploadedAt);
        (body += '\t') += std::to_string(l.downloads);
        // The votes are sent because a client builds its next cursor from the row: a last row with
        // 9 votes and id 7 asks for after=9,7.
        if (order == LevelOrder::Top) (body += '\t') += std::to_string(l.votes);
        body += '\n';
    }
    res.setContent(body, kText);
}

void CommunityLevels::download(const HttpRequest& req, HttpReply& res) {
    std::optional<std::string> text;
    if (const auto id = readInteger(req.param("id"))) text = store_.download(*id);
    // A malformed id and a level the store does not give out get the same answer.
    if (!text) {
        res.setContent("failed:unknown_level", kText);
        return;
    }
    // The level starts right after the eight bytes of "success:", with no line break between, so a
    // client can cut the prefix off and keep the rest unchanged.
    res.setContent("success:" + *text, kText);
}

}  // namespace rubble::server
