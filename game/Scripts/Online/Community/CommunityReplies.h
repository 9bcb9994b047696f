#pragma once
// The community levels' requests as the game forms them and reads their replies (server/CommunityLevels.h
// on the other side): list pages, upload results, downloads, thumbnails, votes and reports, and the free name
// a download is kept under.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

class DataFolder;

struct CommunityLevelInfo {
    std::int64_t id = 0;
    std::string name;
    std::string author;
    std::int64_t pieces = 0;
    std::int64_t uploadedAt = 0;  // Unix seconds
    std::int64_t downloads = 0;
    std::optional<std::int64_t> votes;  // sent with the most voted first only
};

struct CommunityPage {
    std::vector<CommunityLevelInfo> levels;
    bool more = false;
};

namespace community {

inline constexpr const char* kUserHeader = "X-Rubble-User";
// The server's limits, checked before sending so that the player hears at once.
inline constexpr std::size_t kMaxLevelBytes = 64 * 1024;
// A list page holds at most this many rows; a longer one is no page of our server.
inline constexpr std::size_t kMaxPageRows = 20;
inline constexpr std::size_t kMaxAuthorBytes = 64;

enum class Order { Newest, MostDownloaded, Top };

// The addresses, after the server's base address.
std::string listPath(Order order, int page, std::string_view search);
std::string uploadPath(std::string_view levelName);
std::string downloadPath(std::int64_t id);
std::string thumbnailPath(std::int64_t id);
std::string thumbnailUploadPath(std::string_view levelName);
std::string votePath(std::int64_t id);
std::string reportPath(std::int64_t id);

// A list reply; nothing when it has not the list's form (at most kMaxPageRows rows, every row whole, a plain
// level name in each, the same rule as a name typed in the editor menu, an author of plain text, and the
// votes as a seventh field exactly when the order is Top).
std::optional<CommunityPage> parsePage(std::string_view reply, Order order = Order::Newest);

// What the player is told about an upload reply ("Uploaded!", "This level has more than 600 pieces."...).
std::string uploadMessage(std::string_view reply);

// What the player is told about the reply to a thumbnail's upload: empty when it was stored.
std::string thumbnailUploadMessage(std::string_view reply);

// A vote's or a report's reply: whether the server counted it, and what the player is told.
struct JudgementAnswer {
    bool counted = false;
    std::string message;
};
JudgementAnswer voteAnswer(std::string_view reply);
JudgementAnswer reportAnswer(std::string_view reply);

// The level file of a download reply: "success:" and a level the game's reader plays whole (at least one
// piece, every number readable). Nothing for anything else.
std::optional<std::string> downloadedLevel(std::string_view reply);

// `name` when no file of that name is in the folder, else "name 2", "name 3"... the first free one.
std::string freeLevelName(const DataFolder& data, const std::string& name);

// "24 Dec 2026" for an upload time (UTC).
std::string uploadDate(std::int64_t unixSeconds);

}  // namespace community
}  // namespace rubble
