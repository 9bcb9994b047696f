// Feeds arbitrary bytes to every reader of the game server's replies, as each one's body: the status check,
// the profile lookup, the registration, a list page and a download, and to the text escaping of the log.
// Whatever the bytes, no reader may crash, trip a sanitizer or recurse deep; what they accept keeps the rules
// the screens rely on (ids of the server's shape, at most 20 rows of plain names, a level the server would
// take too), and the lookup's scan finds what the search for its patterns finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "engine/services/DataFolder.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PlainText.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/RegisterAndUpload/ServerReplies.h"
#include "game/Scripts/Online/ServerStatus.h"
#include "server/LevelCheck.h"

namespace {

using namespace rubble;

void require(bool rule) {
    if (!rule) std::abort();
}

// The regular-expression search the lookup's scan stands in for, on inputs short enough for its recursion.
void sameAsTheSearch(const std::string& body, std::string_view key, CharClass kind, const char* pattern) {
    std::smatch m;
    const std::regex re(pattern);
    const bool found = std::regex_search(body, m, re);
    const auto scanned = firstCapture(body, key, kind);
    require(found == scanned.has_value());
    if (found) require(m[1].str() == *scanned);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);

    HttpRequest status;
    status.finish(200, body);
    (void)classifyStatusReply(status);

    const UserLookup lookup = parseUserLookup(body);
    if (lookup.outcome == LookupOutcome::Profile) {
        require(lookup.profile.userName.size() <= kMaxProfileValueBytes);
        require(lookup.profile.lastUpload.size() <= kMaxProfileValueBytes);
    }
    if (size <= 512) {
        sameAsTheSearch(body, "USERNAME=", CharClass::Word, "USERNAME=(\\w+)");
        sameAsTheSearch(body, "NB_UPLOADS=", CharClass::Digit, "NB_UPLOADS=(\\d+)");
    }

    const RegistrationReply registration = parseRegistration(body);
    if (registration.outcome == RegistrationOutcome::Success) require(isUserId(registration.userId));

    if (const auto page = community::parsePage(body)) {
        require(page->levels.size() <= community::kMaxPageRows);
        for (const CommunityLevelInfo& level : page->levels)
            require(DataFolder::isValidName(level.name) && isPlainText(level.author));
    }

    // The game keeps a download exactly when the server would have taken it as an upload.
    const auto level = community::downloadedLevel(body);
    if (body.rfind("success:", 0) == 0)
        require(level.has_value() == (server::checkLevelText(std::string_view(body).substr(8)).verdict ==
                                      server::LevelVerdict::Accepted));
    else
        require(!level);

    require(isPlainText(printableText(body, 1000)));
    return 0;
}
