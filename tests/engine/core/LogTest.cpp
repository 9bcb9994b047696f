// The log keeps a bounded tail of a long session, and "since the last dump" still works across a trim.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace rubble {
namespace {

TEST(Log, KeepsABoundedTailAndCountsEveryLine) {
    Log log;
    for (int i = 0; i < 10000; ++i) log.info("line " + std::to_string(i));
    EXPECT_EQ(log.written(), 10000u);
    EXPECT_GE(log.lines().size(), Log::kKeptLines);
    EXPECT_LE(log.lines().size(), 2 * Log::kKeptLines);
    EXPECT_EQ(log.lines().back().text, "line 9999");
    EXPECT_EQ(log.lines().front().text, "line " + std::to_string(10000 - log.lines().size()));

    // Since a count that is still kept: exactly the later lines; since one already dropped: all kept lines.
    const std::size_t seen = log.written();
    log.warning("after");
    ASSERT_EQ(log.linesSince(seen).size(), 1u);
    EXPECT_EQ(log.linesSince(seen)[0].text, "after");
    EXPECT_EQ(log.linesSince(5).size(), log.lines().size());
    EXPECT_TRUE(log.linesSince(log.written()).empty());

    log.clear();
    EXPECT_EQ(log.written(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace rubble
