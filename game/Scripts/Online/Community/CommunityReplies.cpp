/*
 * Builds the request paths for the community server and turns its text replies into values or into
 * sentences for the player. A list reply goes through parsePage, which cuts it into rows and
 * fields and gives up on the whole page at the first one that breaks a rule. Upload, vote and
 * report replies are matched against fixed texts, with a general sentence for an unknown one. A
 * downloaded level is run through the level reader before its text is handed on. Nothing here
 * keeps state between calls.
 */
#include "game/Scripts/Online/Community/CommunityReplies.h"

#include <charconv>
#include <ctime>

#include "engine/services/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/PlainText.h"
#include "game/level/LevelFileFormat.h"

namespace rubble::community {

namespace {

// The whole text has to be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading space or plus sign, and a value beyond 64 bits. A minus sign is accepted, so a
// caller that needs a range checks it itself.
bool readInteger(std::string_view text, std::int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A name the editor menu shows whole and the data folder keeps: no dot (the list drops what follows one).
bool isStorableName(std::string_view name) {
    return DataFolder::isValidName(name) && name.find('.') == std::string_view::npos && name != "editor";
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Only the search text comes from the player, so it alone is encoded. Top order, page 2 and no
// search give "/levels.php?order=top&page=2".
std::string listPath(Order order, int page, std::string_view search) {
    std::string path = "/levels.php?order=";
    path += order == Order::MostDownloaded ? "downloads" : order == Order::Top ? "top" : "new";
    path += "&page=" + std::to_string(page);
    if (!search.empty()) path += "&q=" + encodeQueryValue(search);
    return path;
}

std::string uploadPath(std::string_view levelName) {
    return "/upload_level.php?name=" + encodeQueryValue(levelName);
}

std::string downloadPath(std::int64_t id) {
    return "/download_level.php?id=" + std::to_string(id);
}

std::string thumbnailPath(std::int64_t id) {
    return "/thumbnail.php?id=" + std::to_string(id);
}

std::string thumbnailUploadPath(std::string_view levelName) {
    return "/upload_thumbnail.php?name=" + encodeQueryValue(levelName);
}

std::string votePath(std::int64_t id) {
    return "/vote_level.php?id=" + std::to_string(id);
}

std::string reportPath(std::int64_t id) {
    return "/report_level.php?id=" + std::to_string(id);
}

// The order must be the one the list was asked for with, since it decides how many fields a row
// needs.
std::optional<CommunityPage> parsePage(std::string_view reply, Order order) {
    CommunityPage page;
    if (startsWith(reply, "success:more=1\n"))
        page.more = true;
    else if (!startsWith(reply, "success:more=0\n"))
        return std::nullopt;
    // Both accepted first lines are 15 characters long, newline included. Nothing after them is a
    // valid page without levels.
    std::string_view rest = reply.substr(15);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // Every row, the last too, must end in a newline, so a reply that broke off midway is not
        // taken for a shorter list.
        if (end == std::string_view::npos) return std::nullopt;  // a cut row
        std::string_view row = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // The most voted first carry the votes as a seventh field.
        const std::size_t fields = order == Order::Top ? 7 : 6;
        std::string_view field[7];
        std::size_t count = 0;
        // Each turn takes the text up to the next tab. The last field has no tab after it, so it
        // takes the rest of the row, and the count is raised by hand before the loop is left.
        for (; count < fields; ++count) {
            const std::size_t tab = row.find('\t');
            field[count] = row.substr(0, tab);
            if (tab == std::string_view::npos) {
                row = {};
                ++count;
                break;
            }
            row.remove_prefix(tab + 1);
        }
        // A missing field leaves the count short and text beyond the last field leaves the row
        // non-empty. The size is tested before the row is added, so a 21st row refuses the whole
        // reply.
        if (count != fields || !row.empty() || page.levels.size() == kMaxPageRows) return std::nullopt;
        CommunityLevelInfo level;
        level.name = std::string(field[1]);
        level.author = std::string(field[2]);
        // Name and author come from other players, so both are checked before the row is added;
        // one bad row drops the page rather than leaving a gap in it.
        if (!readInteger(field[0], level.id) || !readInteger(field[3], level.pieces) ||
            !readInteger(field[4], level.uploadedAt) || !readInteger(field[5], level.downloads) ||
            !isStorableName(level.name) || level.author.size() > kMaxAuthorBytes ||
            !isPlainText(level.author))
            return std::nullopt;
        if (order == Order::Top) {
            std::int64_t votes = 0;
            if (!readInteger(field[6], votes) || votes < 0) return std::nullopt;
            level.votes = votes;
        }
        page.levels.push_back(std::move(level));
    }
    return page;
}

std::string uploadMessage(std::string_view reply) {
    struct Known {
        std::string_view reply, message;
    };
    // Replies are compared whole, so one with anything added, even a newline, gets the general
    // sentence below.
    static constexpr Known known[] = {
        {"success:stored", "Uploaded! Other players can now find your level."},
        {"success:replaced", "Uploaded! Your earlier level of this name is replaced."},
        {"failed:unknown_user", "The server does not know your account: register in My account first."},
        {"failed:invalid_name", "This level's name cannot be shared: keep to a plain name, without a dot."},
        {"failed:too_large", "This level is larger than 64 KB and cannot be shared."},
        {"failed:too_many_pieces", "This level has more than 600 pieces and cannot be shared."},
        {"failed:bad_level",
         "This level has a line the game cannot read; open it in the editor and save it again."},
        {"failed:empty_level", "This level has no pieces yet."},
        {"failed:too_many_uploads", "You have shared a lot of levels in the last hour: try again later."},
        {"failed:maintenance", "The server is being looked after: try again later."},
        {"failed:rate_limited", "The server is busy: try again in a minute."},
    };
    for (const Known& k : known)
        if (reply == k.reply) return std::string(k.message);
    return "The upload failed: the server gave an answer the game does not know.";
}

std::string thumbnailUploadMessage(std::string_view reply) {
    if (reply == "success:stored") return {};
    if (reply == "failed:too_large" || reply == "failed:not_jpeg")
        return "Its picture was refused by the server.";
    return "Its picture could not be sent.";
}

namespace {

// The replies a vote and a report share, and what the player is told of each.
std::string judgementFailure(std::string_view reply) {
    struct Known {
        std::string_view reply, message;
    };
    static constexpr Known known[] = {
        {"failed:unknown_user", "The server does not know your account: register in My account first."},
        {"failed:unknown_level", "This level is no longer shared."},
        {"failed:banned", "Your account may no longer vote or report."},
        {"failed:maintenance", "The server is being looked after: try again later."},
        {"failed:rate_limited", "The server is busy: try again in a minute."},
    };
    for (const Known& k : known)
        if (reply == k.reply) return std::string(k.message);
    return "The server gave an answer the game does not know.";
}

}  // namespace

JudgementAnswer voteAnswer(std::string_view reply) {
    if (reply == "success:voted") return {true, "Thank you for your vote!"};
    if (reply == "failed:already_voted") return {false, "You have voted for this level already."};
    if (reply == "failed:own_level") return {false, "You cannot vote for your own level."};
    return {false, judgementFailure(reply)};
}

JudgementAnswer reportAnswer(std::string_view reply) {
    if (reply == "success:reported") return {true, "Thank you: the level is reported."};
    if (reply == "failed:already_reported") return {false, "You have reported this level already."};
    if (reply == "failed:own_level") return {false, "You cannot report your own level."};
    return {false, judgementFailure(reply)};
}

std::optional<std::string> downloadedLevel(std::string_view reply) {
    if (!startsWith(reply, "success:")) return std::nullopt;
    const std::string_view text = reply.substr(8);
    // The limit applies to the level alone, without the 8 characters of "success:"; exactly 64 KB
    // still passes.
    if (text.size() > kMaxLevelBytes) return std::nullopt;
    // Numbers in the "C" conventions: what the server checked and what the game writes for sharing.
    const NumberFormat format;
    std::size_t pieces = 0;
    std::string_view rest = text, line;
    LevelLine piece;
    while (levelfile::nextLine(rest, line)) {
        // A skipped line does no harm and stays in the returned text, which is passed on
        // unchanged. One unreadable number refuses the level, as it would otherwise be played with
        // a piece missing.
        switch (levelfile::parseLine(line, format, piece)) {
            case levelfile::ParseResult::Skipped:
                break;
            case levelfile::ParseResult::BadNumber:
                return std::nullopt;
            case levelfile::ParseResult::Piece:
                ++pieces;
                break;
        }
    }
    if (pieces == 0) return std::nullopt;
    return std::string(text);
}

// With "Tower" and "Tower 2" in the folder the result is "Tower 3". The name is only looked up,
// not reserved: the file has to be written before the next name is asked for, or both get the same
// one.
std::string freeLevelName(const DataFolder& data, const std::string& name) {
    if (!data.exists(name)) return name;
    for (int n = 2;; ++n) {
        std::string candidate = name + " " + std::to_string(n);
        if (!data.exists(candidate)) return candidate;
    }
}

std::string uploadDate(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // The conversion fails when the year does not fit the calendar structure, which a huge number
    // from the server can cause.
    if (!gmtime_r(&t, &utc)) return "?";
    // Month names of our own: the C library's would follow the player's locale.
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The structure counts months from 0 and years from 1900, so month 11 of year 126 reads "Dec
    // 2026".
    return std::to_string(utc.tm_mday) + " " + kMonths[utc.tm_mon % 12] + " " +
           std::to_string(utc.tm_year + 1900);
}

}  // namespace rubble::community
