/*
 * Keeps users in shards picked by a hash of the id, each pairing a list in order of use with an
 * index into it. A reader filling the cache from the database calls stamp, reads the row, then
 * calls putRead, which drops the copy if forget has run on that shard in between.
 */
#include "server/UserCache.h"

#include <algorithm>
#include <functional>

namespace rubble::server {

// The division rounds down, with at least one entry a shard: 100000 over 16 shards gives 6250
// each, while 10 still gives 1 each.
UserCache::UserCache(std::size_t capacity, Clock::duration maxAge)
    : perShard_(std::max<std::size_t>(1, capacity / kShards)), maxAge_(maxAge) {}

UserCache::Shard& UserCache::shardOf(std::string_view id) {
    return shards_[std::hash<std::string_view>{}(id) % kShards];
}

std::optional<User> UserCache::find(std::string_view id) {
    Shard& shard = shardOf(id);
    std::lock_guard lock(shard.mutex);
    auto it = shard.byId.find(id);
    if (it == shard.byId.end()) return std::nullopt;
    if (maxAge_ != Clock::duration::zero() && Clock::now() - it->second->keptAt > maxAge_) {
        const auto entry = it->second;
        // The index entry goes first, because its key views the id stored in the list entry.
        shard.byId.erase(it);
        shard.recent.erase(entry);
        return std::nullopt;
    }
    // Splicing relinks the node without copying it, so the iterator held in byId stays valid.
    shard.recent.splice(shard.recent.begin(), shard.recent, it->second);
    return it->second->user;
}

void UserCache::put(const User& user) {
    Shard& shard = shardOf(user.id);
    std::lock_guard lock(shard.mutex);
    putLocked(shard, user);
}

std::uint64_t UserCache::stamp(std::string_view id) {
    Shard& shard = shardOf(id);
    std::lock_guard lock(shard.mutex);
    return shard.changes;
}

void UserCache::putRead(const User& user, std::uint64_t stampBeforeReading) {
    Shard& shard = shardOf(user.id);
    std::lock_guard lock(shard.mutex);
    if (shard.changes == stampBeforeReading) putLocked(shard, user);
}

void UserCache::putLocked(Shard& shard, const User& user) {
    if (auto it = shard.byId.find(user.id); it != shard.byId.end()) {
        // The id stays as it is: the key views it.
        it->second->user.name = user.name;
        it->second->user.nbUploads = user.nbUploads;
        it->second->user.lastUpload = user.lastUpload;
        it->second->keptAt = Clock::now();
        shard.recent.splice(shard.recent.begin(), shard.recent, it->second);
        return;
    }
    if (shard.recent.size() >= perShard_) {
        shard.byId.erase(shard.recent.back().user.id);
        shard.recent.pop_back();
    }
    shard.recent.push_front(Entry{user, Clock::now()});
    // The key views the list's own copy of the id, since the caller's string may not live as long.
    shard.byId.emplace(shard.recent.front().user.id, shard.recent.begin());
}

void UserCache::forget(std::string_view id) {
    Shard& shard = shardOf(id);
    std::lock_guard lock(shard.mutex);
    // Raised even when the id is not cached: a reader may hold an older row it has yet to put.
    ++shard.changes;
    auto it = shard.byId.find(id);
    if (it == shard.byId.end()) return;
    const auto entry = it->second;
    shard.byId.erase(it);
    shard.recent.erase(entry);
}

std::size_t UserCache::size() {
    std::size_t n = 0;
    for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        n += shard.recent.size();
    }
    return n;
}

}  // namespace rubble::server
