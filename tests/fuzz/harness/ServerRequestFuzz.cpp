// Feeds arbitrary bytes to the game server's handling of what a request carries: a query string as the HTTP
// library decodes it (percent-decoding), the names in it (level names, user names, user ids) and an upload's
// level text. Whatever the bytes, nothing may crash or trip a sanitizer, and what is accepted keeps the rules
// that the stored files and the game rely on.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/LevelCheck.h"
#include "server/UserId.h"

namespace {

using namespace rubble::server;

void require(bool rule) {
    if (!rule) std::abort();
}

bool isWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void checkName(std::string_view name) {
    if (isPlainLevelName(name)) {
        require(!name.empty() && name.size() <= 64);
        require(name.find_first_of("/\\.") == std::string_view::npos && name != "editor");
        for (unsigned char c : name) require(c >= 0x20 && c != 0x7F);
    }
    for (char c : wordForm(name)) require(isWord(c));
    if (isValidUserName(name)) {
        require(name.size() >= 6 && name.size() <= 24);
        for (char c : name) require(isWord(c));
    }
    if (looksLikeUserId(name)) require(name.size() == 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The query as the library reads it, each decoded value as the handlers take it.
    httplib::Params params;
    httplib::detail::parse_query_text(input, params);
    for (const auto& [key, value] : params) {
        checkName(key);
        checkName(value);
    }
    checkName(input);
    checkName(httplib::detail::decode_url(input, false));

    const LevelCheck check = checkLevelText(input);
    require((check.verdict == LevelVerdict::TooLarge) == (input.size() > kMaxLevelBytes));
    if (check.verdict == LevelVerdict::Accepted)
        require(check.pieces >= 1 && check.pieces <= kMaxLevelPieces);
    if (check.verdict != LevelVerdict::Accepted) require(levelRefusalReason(check.verdict) != nullptr);
    return 0;
}
