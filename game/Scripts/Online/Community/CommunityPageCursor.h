#pragma once
// Where the community list's next or previous page starts: after the last row shown or before the first, by
// the list's order keys (upload time, downloads or votes, then id). The server finds such a page at the same
// cost anywhere in the list, where counting rows from the start grows with the page's number.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Online/Community/CommunityReplies.h"

namespace rubble::community {

struct PageCursor {
    bool before = false;  // the page before the row, rather than after it
    std::int64_t key = 0;
    std::int64_t id = 0;
};

// The cursor of the page after `shown` (forward) or before it; none for an empty page.
std::optional<PageCursor> cursorBeside(const std::vector<CommunityLevelInfo>& shown, Order order,
                                       bool forward);
// `path` (a listPath) with the cursor's parameter, or as it stands without one.
std::string withCursor(std::string path, const std::optional<PageCursor>& cursor);

}  // namespace rubble::community
