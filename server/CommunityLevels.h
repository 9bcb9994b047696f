#pragma once
// The community levels' requests: upload, list (with search) and download.
//   POST /upload_level.php?name=NAME   body: the level file; header "X-Rubble-User": the user id.
//                            "success:stored", "success:replaced" or
//                            "failed:REASON": unknown_user, invalid_name, too_large, too_many_pieces,
//                            bad_level, empty_level, too_many_uploads.
//   GET /levels.php?order=new|downloads&page=N&q=PREFIX[&after=KEY,ID|&before=KEY,ID]
//                            "success:more=0|1\n" then one line per level:
//                            id TAB name TAB author TAB pieces TAB uploaded (Unix seconds) TAB downloads.
//                            `after` (the last row shown: its uploaded time, or its downloads for that
//                            order, and its id) asks for the next page and `before` (the first row) for
//                            the previous one, at the same cost anywhere in the list; `page` alone counts
//                            rows from the start, for a client that sends no cursor.
//   GET /download_level.php?id=N   "success:" followed by the level file byte for byte, or
//   "failed:unknown_level".
//   POST /vote_level.php?id=N, POST /report_level.php?id=N   header "X-Rubble-User": the user id.
//                            "success:voted" / "success:reported", or "failed:REASON": already_voted,
//                            already_reported, unknown_level, unknown_user, banned, own_level. One of each
//                            per account and level; a level with enough reports is hidden (lists and
//                            downloads leave it out) until an administrator shows it again (`rubble-server
//                            admin`).
//   POST /upload_thumbnail.php?name=NAME   body: a JPEG of at most 16 KiB and 256x256
//   (server/ThumbnailCheck.h)
//                            for the uploader's level NAME, header "X-Rubble-User". "success:stored" or
//                            "failed:REASON": unknown_user, unknown_level (a banned account has none),
//                            too_large, not_jpeg.
//   GET /thumbnail.php?id=N  the JPEG (image/jpeg), or 404 when the level is unknown, hidden or has none.
//   order=top lists the most voted first; its rows carry a seventh field, the votes (the cursor's key).
// The id travels in a header so that no address, log or proxy ever holds it.
#include <atomic>

#include "server/Storage.h"
#include "server/http/HttpMessage.h"

namespace rubble::server {

class CommunityLevels {
  public:
    // `storage.users` is told of every counted upload, so that its lookups show it. The stores must outlive
    // this.
    explicit CommunityLevels(Storage& storage)
        : store_(*storage.levels), moderation_(*storage.moderation), users_(*storage.users) {}

    // Uploads a user may make an hour (and at once), 0 turning the limit off; the reports that hide a level.
    void configure(double uploadsPerHour, std::int64_t reportsToHide) {
        store_.configureUploads(uploadsPerHour);
        reportsToHide_ = reportsToHide;
    }

    static constexpr const char* kUploadPath = "/upload_level.php";
    // True for the requests this class answers.
    static bool handles(const HttpRequest& req);
    // While `readOnly`, uploads are refused as in maintenance; lists and downloads go on.
    void serve(const HttpRequest& req, HttpReply& res, bool maintenance, bool readOnly);

    LevelStore& store() { return store_; }
    LevelModeration& moderation() { return moderation_; }

  private:
    void upload(const HttpRequest& req, HttpReply& res);
    void list(const HttpRequest& req, HttpReply& res);
    void download(const HttpRequest& req, HttpReply& res);
    void uploadThumbnail(const HttpRequest& req, HttpReply& res);
    void thumbnail(const HttpRequest& req, HttpReply& res);
    // A vote or a report: the same checks, another table.
    void judge(const HttpRequest& req, HttpReply& res, bool isReport);

    LevelStore& store_;
    LevelModeration& moderation_;
    std::atomic<std::int64_t> reportsToHide_{3};
    UserStore& users_;
};

}  // namespace rubble::server
