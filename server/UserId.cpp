/*
 * Makes user ids from OpenSSL's random bytes and checks the form of ids and names. The checks look
 * at characters only, so true doesn't mean that the user exists.
 */
#include "server/UserId.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace rubble::server {

std::string newUserId() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the random generator failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // High half first: byte 0x3f becomes "3f", so 16 bytes always give 32 digits.
        id += kHex[b >> 4];
        id += kHex[b & 0xf];
    }
    return id;
}

bool looksLikeUserId(std::string_view text) {
    if (text.size() != 32) return false;
    // Uppercase hex is refused too, as newUserId never writes it.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool isValidUserName(std::string_view name) {
    if (name.size() < 6 || name.size() > 24) return false;
    for (char c : name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word) return false;
    }
    return true;
}

}  // namespace rubble::server
