#pragma once
// User ids and user names: what the server hands out and what it accepts.
#include <string>
#include <string_view>

namespace rubble::server {

// A fresh user id: 128 random bits from OpenSSL's generator as 32 lowercase hex digits. An id is a device's
// only proof of who it is, so it must not be guessable. Throws when the generator fails.
std::string newUserId();

// True for text that has the form of an id we hand out (32 lowercase hex digits).
bool looksLikeUserId(std::string_view text);

// A user name is 6 to 24 word characters (ASCII letters, digits, underscore): exactly what the game's profile
// pattern "USERNAME=(\w+)" reads back, so every stored name shows whole.
bool isValidUserName(std::string_view name);

}  // namespace rubble::server
