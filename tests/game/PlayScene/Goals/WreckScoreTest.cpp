// The wreck's score from the pieces alone: a block of twenty unit pieces, some pushed, some burnt, some
// taken, gives the share knocked out, the top's fall and the stars.
#include "game/Scripts/PlayScene/Goals/WreckScore.h"

#include <gtest/gtest.h>

namespace rubble {
namespace {

using Start = WreckScore::PieceStart;
using Now = WreckScore::PieceNow;

// Four columns of five unit cubes, 5 units high: the top row's centres at y 4.5.
struct Block {
    Block() {
        for (int i = 0; i < 20; ++i) start.push_back({Vec3(float(i % 4), 0.5f + float(i / 4), 0), 1.0f});
        for (const Start& piece : start) now.push_back({piece.position, true, false});
    }
    WreckTally measure() const { return WreckScore(start, 5.0f).measure(now); }
    std::vector<Start> start;
    std::vector<Now> now;
};

TEST(WreckScore, AStandingBlockIsWhole) {
    const WreckTally tally = Block().measure();
    EXPECT_EQ(tally.pieces, 20);
    EXPECT_EQ(tally.knockedOut, 0);
    EXPECT_FLOAT_EQ(tally.sharePercent, 0);
    EXPECT_FLOAT_EQ(tally.fallPercent, 0);
    EXPECT_EQ(tally.stars, 0);
}

TEST(WreckScore, PiecesMovedFurtherThanTheirSizeBurntOutOrTakenAreOut) {
    Block block;
    block.now[0].position += Vec3(1.01f, 0, 0);    // pushed past its own size: out
    block.now[1].position += Vec3(0.6f, 0.6f, 0);  // 0.85 away: still in place
    block.now[2].position += Vec3(0, 0, -0.99f);   // just under its size: in place
    block.now[3].burntOut = true;                  // burnt out where it stood: out
    block.now[4].inPlay = false;                   // taken by the bouncing ball: out
    block.now[5].inPlay = false;
    block.now[5].position = Vec3(0);  // a destroyed piece's pose means nothing
    const WreckTally tally = block.measure();
    EXPECT_EQ(tally.knockedOut, 4);
    EXPECT_FLOAT_EQ(tally.sharePercent, 20);
    EXPECT_EQ(tally.stars, 0);
}

TEST(WreckScore, AKnockedOutPieceStaysOutWhenItRocksBack) {
    Block block;
    WreckScore score(block.start, 5);
    block.now[0].position += Vec3(0, -1.5f, 0);
    EXPECT_EQ(score.measure(block.now).knockedOut, 1);
    block.now[0].position = block.start[0].position;
    EXPECT_EQ(score.measure(block.now).knockedOut, 1);
}

TEST(WreckScore, TheFallIsHowFarTheHighestPieceInPlaySitsBelowTheStartsTop) {
    Block block;
    // The top row taken, the next one knocked down to the ground: the highest left is the third row.
    for (int i = 16; i < 20; ++i) block.now[std::size_t(i)].inPlay = false;
    for (int i = 12; i < 16; ++i) block.now[std::size_t(i)].position = Vec3(float(i), 0.5f, 3);
    EXPECT_FLOAT_EQ(block.measure().fallPercent, 100.0f * 2 / 5);  // 4.5 down to 2.5 of 5 units
    // A piece thrown up does not make the fall negative; every piece gone is the whole height.
    block.now[0].position.y = 9;
    EXPECT_FLOAT_EQ(block.measure().fallPercent, 0);
    for (Now& piece : block.now) piece.inPlay = false;
    EXPECT_FLOAT_EQ(block.measure().fallPercent, 100);
}

TEST(WreckScore, StarsAtFiftySeventyFiveAndNinetyFivePercent) {
    const struct {
        float share;
        int stars;
    } cases[] = {{0, 0}, {49.9f, 0}, {50, 1}, {74.9f, 1}, {75, 2}, {94.9f, 2}, {95, 3}, {100, 3}};
    for (const auto& c : cases) EXPECT_EQ(WreckScore::starsFor(c.share), c.stars) << c.share << " %";
}

TEST(WreckScore, SharesOnTheBlockEarnTheirStars) {
    // 10, 15 and 19 of 20 pieces out: exactly 50, 75 and 95 %.
    for (const auto& [out, stars] : {std::pair{9, 0}, {10, 1}, {15, 2}, {19, 3}}) {
        Block block;
        for (int i = 0; i < out; ++i) block.now[std::size_t(i)].inPlay = false;
        EXPECT_EQ(block.measure().stars, stars) << out << " pieces out";
    }
}

TEST(WreckScore, ALevelWithoutPiecesScoresNothing) {
    const WreckTally tally = WreckScore({}, 0).measure({});
    EXPECT_EQ(tally.pieces, 0);
    EXPECT_FLOAT_EQ(tally.sharePercent, 0);
    EXPECT_EQ(tally.stars, 0);
}

}  // namespace
}  // namespace rubble
