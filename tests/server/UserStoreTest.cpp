// The users' store with a bounded cache: lookups beyond the cache read the database, the cache keeps its
// bound, and a copy read before a change is never kept after it.
#include <gtest/gtest.h>

#include "server/Storage.h"
#include "server/UserCache.h"
#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

using server::User;

TEST(UserCache, KeepsTheMostRecentlyUsedWithinItsBound) {
    server::UserCache cache(32);  // two a shard
    for (int i = 0; i < 200; ++i) cache.put(User{"id" + std::to_string(i), "n" + std::to_string(i), i, {}});
    EXPECT_LE(cache.size(), 32u);
    EXPECT_TRUE(cache.find("id199"));
    EXPECT_FALSE(cache.find("id0"));
    const auto found = cache.find("id199");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "n199");
    EXPECT_EQ(found->nbUploads, 199);
}

TEST(UserCache, ACopyReadBeforeAChangeIsNotKept) {
    server::UserCache cache(100);
    const std::uint64_t before = cache.stamp("a");
    cache.forget("a");  // an upload counted while the copy was being read
    cache.putRead(User{"a", "alice", 0, {}}, before);
    EXPECT_FALSE(cache.find("a"));
    cache.putRead(User{"a", "alice", 1, {}}, cache.stamp("a"));
    ASSERT_TRUE(cache.find("a"));
    EXPECT_EQ(cache.find("a")->nbUploads, 1);
}

TEST(UserCache, ACopyOlderThanItsMaxAgeIsReadAfresh) {
    server::UserCache cache(100, std::chrono::milliseconds(20));
    cache.put(User{"a", "alice", 0, {}});
    ASSERT_TRUE(cache.find("a"));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_FALSE(cache.find("a"));
}

using UserStore = ServerFixture;  // its database, no server

TEST_F(UserStore, LooksUpEveryUserWithACacheFarSmallerThanTheUsers) {
    std::vector<std::string> ids;
    {
        server::Storage storage = server::openStorage(database());
        for (int i = 0; i < 300; ++i)
            ids.push_back(storage.users->registerUser("user_" + std::to_string(i), 1000, 0).id);
    }
    server::Storage storage = server::openStorage(database(), 16);  // opened afresh: nothing read at start
    server::UserStore& store = *storage.users;
    server::LevelStore& levels = *storage.levels;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; i += 7) {
            const auto user = store.findById(ids[std::size_t(i)]);
            ASSERT_TRUE(user) << i;
            EXPECT_EQ(user->name, "user_" + std::to_string(i));
        }
    EXPECT_FALSE(store.findById(std::string(32, 'f')));
    // An upload shows on the next lookup, cached or not.
    ASSERT_TRUE(store.findById(ids[0]));
    ASSERT_EQ(levels.upload(ids[0], "Tower", "x", 1, "Tower", 10), server::UploadOutcome::Stored);
    store.noteUpload(ids[0]);
    const auto after = store.findById(ids[0]);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->nbUploads, 1);
    EXPECT_EQ(after->lastUpload, "Tower");
}

}  // namespace
}  // namespace rubble::testing_support
