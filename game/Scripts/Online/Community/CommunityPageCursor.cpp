/*
 * Makes the cursor for the page before or after the one shown from its first or last row, and
 * appends it to a request path.
 */
#include "game/Scripts/Online/Community/CommunityPageCursor.h"

namespace rubble::community {

std::optional<PageCursor> cursorBeside(const std::vector<CommunityLevelInfo>& shown, Order order,
                                       bool forward) {
    if (shown.empty()) return std::nullopt;
    const CommunityLevelInfo& row = forward ? shown.back() : shown.front();
    const std::int64_t key = order == Order::MostDownloaded ? row.downloads
                             : order == Order::Top          ? row.votes.value_or(0)
                                                            : row.uploadedAt;
    return PageCursor{!forward, key, row.id};
}

// With the Top order, a last row of 3 votes and id 42 gives "&after=3,42". Only "&" is added, so
// path must already have a query.
std::string withCursor(std::string path, const std::optional<PageCursor>& cursor) {
    if (!cursor) return path;
    path += cursor->before ? "&before=" : "&after=";
    path += std::to_string(cursor->key) + "," + std::to_string(cursor->id);
    return path;
}

}  // namespace rubble::community
