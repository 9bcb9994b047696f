#pragma once
// The server's database, whichever it is: a file path opens SQLite (the embedded default, for one server),
// a "postgresql://" address opens PostgreSQL, which several servers on one or many machines share.
// Everything another server must see lives in the database; each server keeps only a bounded cache of users.
#include <memory>
#include <string>
#include <string_view>

#include "server/LevelModeration.h"
#include "server/LevelStore.h"
#include "server/RequestLimit.h"
#include "server/UserStore.h"

namespace rubble::server {

struct Storage {
    std::unique_ptr<UserStore> users;
    std::unique_ptr<LevelStore> levels;
    std::unique_ptr<LevelModeration> moderation;
    std::unique_ptr<RequestLimit> requests;  // each address's request allowance
};

bool isPostgresAddress(std::string_view db);

// Opens (or creates) the database and brings its schema up to date; throws std::runtime_error when it
// cannot. The error never holds the address, which may carry a password.
Storage openStorage(const std::string& db, std::size_t cachedUsers = UserStore::kCachedUsers);

}  // namespace rubble::server
