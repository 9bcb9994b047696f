// The fire ball: it lights the first piece it touches and goes, or goes when its life is up.
#include "game/Scripts/PlayScene/Weapons/fireBall.h"
#include "tests/game/PlayScene/FireFixture.h"

namespace rubble {
namespace {

using testing::FireFixture;

// Drives fire balls into burnt and fresh pieces, or into none, by stepping the simulated clock,
// then reads whether ball and piece are still active, alight or black. The last test launches
// nothing and only inspects the weapon's template.
class FireBallTest : public FireFixture {};

TEST_F(FireBallTest, OnABurntOutPieceItGoesAndThePieceStaysBlackAndUnlit) {
    ground();
    GameObject& p = piece({0, 0.5f, 0});
    frames(1);
    fire(p).Ignite(true);
    seconds(30);
    ASSERT_TRUE(fire(p).finishedBurning);
    ASSERT_FALSE(flameShown(p));
    // Counted after the first burning, so the difference below holds only what the ball's hit
    // adds.
    const long before = soundCount("OnFire");
    const Vec3 scale = p.transform().localScale();

    GameObject& ball = fireBallAt({0, 2.5f, 0});
    EXPECT_GT(runUntil([&] { return !ball.activeSelf(); }, 3), 0);
    EXPECT_EQ(soundCount("OnFire") - before, 1);
    seconds(30);
    EXPECT_FALSE(flameShown(p));
    EXPECT_TRUE(black(p));
    EXPECT_EQ(p.transform().localScale(), scale);
}

TEST_F(FireBallTest, ARollingBallPassesOverTheGroundAndLightsThePieceItMeets) {
    ground();
    GameObject& p = piece({0, 0.5f, 0}, {1, 1, 1}, false);
    frames(1);
    GameObject& ball = fireBallAt({-6, 0.41f, 0}, {6, 0, 0});
    // At 6 units a second the ball covers about 1.8 units, from x = -6 to about -4.2, still short
    // of the piece's face at -0.5.
    seconds(0.3);
    EXPECT_TRUE(ball.activeSelf());  // the ground is no piece
    EXPECT_FALSE(burning(p));
    EXPECT_GT(runUntil([&] { return burning(p); }, 5), 0);
    EXPECT_TRUE(flameShown(p));
    frames(1);
    EXPECT_FALSE(ball.activeSelf());
}

TEST_F(FireBallTest, ABallThatMeetsNoPieceGoesAfterFifteenSeconds) {
    ground();
    GameObject& resting = fireBallAt({0, 0.41f, 0});
    GameObject& falling = fireBallAt({50, 100, 0});
    // Without gravity this ball hangs at height 100 and touches nothing, while the other rests on
    // the ground; both must last equally long.
    falling.getComponent<Rigidbody>()->setUseGravity(false);
    seconds(14.9);
    EXPECT_TRUE(resting.activeSelf());
    EXPECT_TRUE(falling.activeSelf());
    // 14.9 s plus 0.2 s makes 15.1 s, so the two checks bracket the 15 s limit.
    seconds(0.2);
    EXPECT_FALSE(resting.activeSelf());
    EXPECT_FALSE(falling.activeSelf());
    EXPECT_EQ(soundCount("OnFire"), 0);
}

TEST_F(FireBallTest, TheWeaponsFireBallCarriesTheFireBallBehaviour) {
    GameObject* t = engine.resources().loadTemplate(weapon_templates::kFireBall);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), "fireBall");
    EXPECT_NE(t->getComponent<fireBall>(), nullptr);
    EXPECT_NE(t->getComponent<Rigidbody>(), nullptr);
    EXPECT_GT(t->getComponent<MeshRenderer>()->sharedMaterial()->emission, 0);
}

}  // namespace
}  // namespace rubble
