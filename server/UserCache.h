#pragma once
// The users looked up lately, at most `capacity` of them, so that the most frequent request (a lookup) mostly
// touches neither the disk nor a database lock, while the memory held stays bounded however many users there
// are. Where other servers change the same database, a copy is kept no longer than `maxAge`. Split into
// shards, each with its own lock and its own least-recently-used order. Safe from any thread.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rubble::server {

struct User {
    std::string id;
    std::string name;
    std::int64_t nbUploads = 0;
    std::optional<std::string> lastUpload;  // none before the first upload
};

class UserCache {
  public:
    using Clock = std::chrono::steady_clock;
    // `maxAge` zero: a copy stays until it is changed here or dropped for room.
    explicit UserCache(std::size_t capacity, Clock::duration maxAge = Clock::duration::zero());

    std::optional<User> find(std::string_view id);
    // Adds or replaces the user, dropping the least recently used of its shard when the shard is full.
    void put(const User& user);
    // What a copy read from the database must show to be kept: take the stamp before reading, and putRead
    // keeps the copy only when no change to the user's shard came between (it may be older than that change).
    std::uint64_t stamp(std::string_view id);
    void putRead(const User& user, std::uint64_t stampBeforeReading);
    // Forgets the user's copy after the database has changed it (an upload counted), so that the next lookup
    // reads it afresh.
    void forget(std::string_view id);
    std::size_t size();

  private:
    static constexpr std::size_t kShards = 16;
    struct Entry {
        User user;
        Clock::time_point keptAt;
    };
    struct Shard {
        std::mutex mutex;
        std::uint64_t changes = 0;
        std::list<Entry> recent;                                                // most recently used first
        std::unordered_map<std::string_view, std::list<Entry>::iterator> byId;  // views into `recent`
    };
    Shard& shardOf(std::string_view id);
    void putLocked(Shard& shard, const User& user);

    std::size_t perShard_;
    Clock::duration maxAge_;
    std::array<Shard, kShards> shards_;
};

}  // namespace rubble::server
