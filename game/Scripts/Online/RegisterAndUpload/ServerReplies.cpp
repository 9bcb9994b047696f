/*
 * Turns raw reply bodies into outcome structs by scanning string views. Both parsers begin with an
 * outcome that means failure and set the good one only once their checks have passed. The lookup
 * searches for keys anywhere in the body through firstCapture, while the registration splits by
 * position with cut.
 */
#include "game/Scripts/Online/RegisterAndUpload/ServerReplies.h"

#include <charconv>

namespace rubble {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWord(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The piece of `text` before the first `separator` (all of it when there is none), and what follows it.
std::string_view cut(std::string_view& text, char separator) {
    // substr takes npos as "to the end", so a text without the separator comes back whole;
    // "ab/Bob" cut at '/' gives "ab" and leaves "Bob".
    const std::size_t at = text.find(separator);
    const std::string_view piece = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return piece;
}

}  // namespace

std::optional<std::string_view> firstCapture(std::string_view body, std::string_view key, CharClass kind) {
    const auto matches = kind == CharClass::Word ? isWord : isDigit;
    // A key with no matching character behind it is passed over: "USERNAME=;USERNAME=Bob" yields
    // "Bob". The view returned points into body.
    for (std::size_t at = body.find(key); at != std::string_view::npos; at = body.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        std::size_t to = from;
        while (to < body.size() && matches(body[to])) ++to;
        if (to > from) return body.substr(from, to - from);
    }
    return std::nullopt;
}

UserLookup parseUserLookup(std::string_view body) {
    UserLookup r;
    // Tested before the prefix, so an oversized body is Unreadable whatever it begins with.
    if (body.size() > kMaxAccountReplyBytes) return r;
    if (body.substr(0, 8) != "success:") {
        r.outcome = LookupOutcome::UnknownId;
        return r;
    }
    const auto userName = firstCapture(body, "USERNAME=", CharClass::Word);
    const auto nbUploads = firstCapture(body, "NB_UPLOADS=", CharClass::Digit);
    const auto lastUpload = firstCapture(body, "LAST_UPLOAD=", CharClass::Word);
    for (const auto& value : {userName, lastUpload})
        if (value && value->size() > kMaxProfileValueBytes) return r;
    UserProfile& p = r.profile;
    p.userName = std::string(userName.value_or(""));
    p.lastUpload = std::string(lastUpload.value_or(""));
    if (nbUploads) {
        std::int32_t n = 0;
        const auto [end, ec] = std::from_chars(nbUploads->data(), nbUploads->data() + nbUploads->size(), n);
        // Overflow, as for "2147483648", sets ec and leaves nbUploads empty; the profile still
        // counts.
        if (ec == std::errc() && end == nbUploads->data() + nbUploads->size()) p.nbUploads = n;
    }
    r.outcome = LookupOutcome::Profile;
    return r;
}

bool isUserId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!isDigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

RegistrationReply parseRegistration(std::string_view body) {
    RegistrationReply r;
    // The spelling "qota" is part of the match: a changed letter here would turn that reply into
    // Failed.
    if (body == "failed:qota_exceeded") {
        r.outcome = RegistrationOutcome::QuotaExceeded;
        return r;
    }
    if (body == "failed:username_already_exists") {
        r.outcome = RegistrationOutcome::NameTaken;
        return r;
    }
    if (body.size() > kMaxAccountReplyBytes) return r;
    std::string_view rest = body;
    // Cutting a bare "success" also gives "success", which the second test rejects for its missing
    // colon.
    if (cut(rest, ':') != "success" || body.find(':') == std::string_view::npos) return r;
    std::string_view second = cut(rest, ':');
    if (second.find('/') == std::string_view::npos) return r;
    const std::string_view id = cut(second, '/');
    // The name ends at the next '/' or ':', so "Bob/x:y" after the id gives "Bob"; an empty name
    // is accepted.
    const std::string_view name = cut(second, '/');
    if (!isUserId(id) || name.size() > kMaxProfileValueBytes) return r;
    r.outcome = RegistrationOutcome::Success;
    r.userId = std::string(id);
    r.userName = std::string(name);
    return r;
}

}  // namespace rubble
