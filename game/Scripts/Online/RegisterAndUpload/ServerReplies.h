#pragma once
// How the account screen reads the server's lookup and registration replies. Plain scans, no regular
// expression engine: a reply of any size and shape is read in one pass, without recursion.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

// The longest reply the account screen reads, and the longest value in one: a profile is a few short values
// (a user name is at most 24 characters), so anything larger is no reply of our server.
inline constexpr std::size_t kMaxAccountReplyBytes = 4096;
inline constexpr std::size_t kMaxProfileValueBytes = 64;

// A lookup reply that begins with "success:": its values, each the first match anywhere in the body.
struct UserProfile {
    std::string userName;                   // "USERNAME=(\w+)"; empty when missing
    std::optional<std::int32_t> nbUploads;  // "NB_UPLOADS=(\d+)"; none when missing or beyond 32 bits
    std::string lastUpload;                 // "LAST_UPLOAD=(\w+)"; "none" when there is none
};

enum class LookupOutcome {
    Profile,     // begins with "success:"
    UnknownId,   // any other body: the server does not know the id
    Unreadable,  // longer than kMaxAccountReplyBytes, or a value longer than kMaxProfileValueBytes
};
struct UserLookup {
    LookupOutcome outcome = LookupOutcome::Unreadable;
    UserProfile profile;  // with Profile
};
UserLookup parseUserLookup(std::string_view body);

// The first "KEY=" in `body` followed by at least one character of `kind` ("\w" word characters: ASCII
// letters, digits and "_"; "\d" digits) and the whole run of them: what the search for "KEY=(\w+)" captures.
enum class CharClass { Word, Digit };
std::optional<std::string_view> firstCapture(std::string_view body, std::string_view key, CharClass kind);

enum class RegistrationOutcome { Success, QuotaExceeded, NameTaken, Failed };

struct RegistrationReply {
    RegistrationOutcome outcome = RegistrationOutcome::Failed;
    std::string userId;    // with Success: 32 lower-case hex digits, the only ids the server issues
    std::string userName;  // with Success
};
// "success:" + id + "/" + name is a success; the two failure texts count only as the whole body; anything
// else (an id of another shape among them, which would be stored and sent with every upload) is a generic
// failure.
RegistrationReply parseRegistration(std::string_view body);

// The server's user ids: 32 lower-case hex digits.
bool isUserId(std::string_view id);

}  // namespace rubble
