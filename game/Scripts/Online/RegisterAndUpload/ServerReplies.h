#pragma once
// How the account screen reads the server's lookup and registration replies.
#include <cstdint>
#include <optional>
#include <string>

namespace rubble {

// A lookup reply that begins with "success:": its values, each the first match anywhere in the body.
struct UserProfile {
    std::string userName;                   // "USERNAME=(\w+)"; empty when missing
    std::optional<std::int32_t> nbUploads;  // "NB_UPLOADS=(\d+)"; none when missing or beyond 32 bits
    std::string lastUpload;                 // "LAST_UPLOAD=(\w+)"; "none" when there is none
};
// The profile, or nothing when the body does not begin with "success:" (the server does not know the id).
std::optional<UserProfile> parseUserLookup(const std::string& body);

enum class RegistrationOutcome { Success, QuotaExceeded, NameTaken, Failed };

struct RegistrationReply {
    RegistrationOutcome outcome = RegistrationOutcome::Failed;
    std::string userId;    // with Success
    std::string userName;  // with Success
};
// "success:" + id + "/" + name is a success; the two failure texts count only as the whole body; anything
// else (an empty id among them, which could not be stored as a proof of anything) is a generic failure.
RegistrationReply parseRegistration(const std::string& body);

}  // namespace rubble
