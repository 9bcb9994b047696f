/*
 * Turns the server's plain-text replies into structs without throwing on malformed text: lookups
 * are searched with patterns, registrations are compared whole or split at their separators.
 */
#include "game/Scripts/Online/RegisterAndUpload/ServerReplies.h"

#include <charconv>
#include <regex>
#include <vector>

namespace rubble {

namespace {

std::string firstGroup(const std::string& body, const std::regex& pattern) {
    std::smatch m;
    return std::regex_search(body, m, pattern) ? m[1].str() : std::string();
}

// Keeps empty pieces and always returns at least one, so "a::b" gives "a", "" and "b", and an
// empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return pieces;
        from = at + 1;
    }
}

}  // namespace

std::optional<UserProfile> parseUserLookup(const std::string& body) {
    // rfind with position 0 tests only the start of the body, so "success:" further in does not
    // count.
    if (body.rfind("success:", 0) != 0) return std::nullopt;
    static const std::regex userName("USERNAME=(\\w+)");
    static const std::regex nbUploads("NB_UPLOADS=(\\d+)");
    static const std::regex lastUpload("LAST_UPLOAD=(\\w+)");
    UserProfile p;
    p.userName = firstGroup(body, userName);
    p.lastUpload = firstGroup(body, lastUpload);
    const std::string count = firstGroup(body, nbUploads);
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    // The number counts only if all its digits were consumed without overflow; otherwise nbUploads
    // stays empty.
    if (!count.empty() && ec == std::errc() && end == count.data() + count.size()) p.nbUploads = n;
    return p;
}

RegistrationReply parseRegistration(const std::string& body) {
    RegistrationReply r;
    if (body == "failed:qota_exceeded") {
        r.outcome = RegistrationOutcome::QuotaExceeded;
        return r;
    }
    if (body == "failed:username_already_exists") {
        r.outcome = RegistrationOutcome::NameTaken;
        return r;
    }
    const std::vector<std::string> pieces = split(body, ':');
    // r still holds its default outcome, Failed, in the early returns from here on.
    if (pieces.size() < 2 || pieces[0] != "success") return r;
    // "success:42/bob" gives id "42" and name "bob"; text after a second colon or a second slash
    // is dropped.
    const std::vector<std::string> parts = split(pieces[1], '/');
    if (parts.size() < 2 || parts[0].empty()) return r;
    r.outcome = RegistrationOutcome::Success;
    r.userId = parts[0];
    r.userName = parts[1];
    return r;
}

}  // namespace rubble
