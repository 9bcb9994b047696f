// The fire on pieces: the flame each piece makes, the burn steps, spreading to neighbours, shrinking,
// blackening and putting out.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/PlayScene/FireFixture.h"

namespace rubble {
namespace {

using testing::FireFixture;

class ElementScriptTest : public FireFixture {};

TEST_F(ElementScriptTest, APieceMakesItsFlameWhenItFirstCatchesScaledToHalfItsLargestSide) {
    GameObject& tall = piece({2, 1.5f, 0}, {1, 3, 1});
    frames(1);
    EXPECT_EQ(flame(tall), nullptr);  // a piece that never burns never has one
    EXPECT_TRUE(tall.children().empty());
    EXPECT_EQ(fire(tall).objectTransform, &tall.transform());

    fire(tall).Ignite(true);
    GameObject* f = flame(tall);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parent(), &tall);
    EXPECT_TRUE(f->activeSelf());
    EXPECT_EQ(f->transform().localScale(), Vec3(1.5f));
    EXPECT_NEAR(glm::length(f->transform().position() - tall.transform().position()), 0, 1e-5);
    EXPECT_EQ(fire(tall).fireParticleSystem.get(), f->getComponent<ParticleSystem>());
    fire(tall).Extinguish();
    fire(tall).Ignite(true);
    EXPECT_EQ(tall.children().size(), 1u);  // lit again, it shows the same flame
    EXPECT_EQ(flame(tall), f);

    // A copy of a lit piece keeps its own copied flame and makes no second one.
    GameObject& copy = engine.instantiate(tall, {6, 1.5f, 0}, identityQuat());
    frames(1);
    EXPECT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(flame(copy)->parent(), &copy);
    EXPECT_EQ(fire(copy).fireParticleSystem.get(), flame(copy)->getComponent<ParticleSystem>());
    fire(copy).Ignite(true);
    EXPECT_EQ(copy.children().size(), 1u);
}

// Lit in the frame it is made, before it starts, a piece shows its flame all the same.
TEST_F(ElementScriptTest, APieceLitBeforeItStartsShowsItsFlame) {
    GameObject& p = piece({0, 5, 0});
    fire(p).Ignite(true);
    frames(1);
    EXPECT_TRUE(flameShown(p));
}

// A fire ball lands on a piece with the default settings: flame and sound at once, black at 16 s, shrinks
// at 16, 20 and 24 s, flame gone at 28 s. Another piece of the same material keeps its look.
TEST_F(ElementScriptTest, AFireBallHitFollowsTheBurnTimeline) {
    ground();
    GameObject& target = piece({0, 0.5f, 0});
    GameObject& sameMaterial = piece({10, 0.5f, 0});
    frames(1);
    fireBallAt({0, 3, 0});
    const double hit = runUntil([&] { return burning(target); }, 3);
    ASSERT_GT(hit, 0);
    EXPECT_TRUE(flameShown(target));
    EXPECT_EQ(soundCount("OnFire"), 2);  // the ball's and the piece's

    const Vec3 startScale = target.transform().localScale();
    const Vec3 startPosition = target.transform().position();
    double blackAt = -1;
    double flameGoneAt = -1;
    std::vector<double> shrinks;
    Vec3 lastScale = startScale;
    while (now() < hit + 30) {
        frames(1);
        if (blackAt < 0 && black(target)) blackAt = now() - hit;
        if (target.transform().localScale() != lastScale) {
            shrinks.push_back(now() - hit);
            lastScale = target.transform().localScale();
        }
        if (flameGoneAt < 0 && !flameShown(target)) flameGoneAt = now() - hit;
    }
    EXPECT_NEAR(blackAt, 16, kFrameSlack);
    ASSERT_EQ(shrinks.size(), 3u);
    EXPECT_NEAR(shrinks[0], 16, kFrameSlack);
    EXPECT_NEAR(shrinks[1], 20, kFrameSlack);
    EXPECT_NEAR(shrinks[2], 24, kFrameSlack);
    EXPECT_NEAR(flameGoneAt, 28, kFrameSlack);

    const float shrunk = std::pow(0.986f, 3.0f);
    EXPECT_NEAR(target.transform().localScale().x, startScale.x * shrunk, 1e-5);
    EXPECT_NEAR(target.transform().localScale().y, startScale.y * shrunk, 1e-5);
    EXPECT_NEAR(target.transform().position().y - startPosition.y, 0.03f, 1e-4);
    EXPECT_NEAR(target.transform().position().x - startPosition.x, 0.003f, 1e-4);

    EXPECT_TRUE(fire(target).finishedBurning);
    EXPECT_TRUE(fire(target).isBurning);  // burnt out but never put out
    const Material& burnt = *target.getComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_FALSE(burnt.isKeywordEnabled(Material::kNormalMap));
    EXPECT_FALSE(burnt.isKeywordEnabled(Material::kMetallicGlossMap));
    const Material& kept = *sameMaterial.getComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(kept.color, wood()->color);
    EXPECT_TRUE(kept.isKeywordEnabled(Material::kNormalMap));
    EXPECT_TRUE(kept.isKeywordEnabled(Material::kMetallicGlossMap));
    EXPECT_FALSE(burning(sameMaterial));  // ten units away on the same level: out of reach
}

// Neighbours of a burning cube floating at y = 5: above it, diagonally above, beside it at the same height,
// and below it.
struct SpreadCase {
    const char* name;
    float spreadProbability;
    bool allowBottom;
    bool above, diagonal, beside, below;  // lit by the first spread attempt
};

class SpreadTest : public FireFixture, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadTest, TheFirstAttemptLightsExactlyTheEligibleNeighbours) {
    const SpreadCase& c = GetParam();
    FireSettings::spreadProbability = c.spreadProbability;
    FireSettings::allowBottom = c.allowBottom;
    GameObject& source = piece({0, 5, 0});
    GameObject& above = piece({0, 6, 0});
    GameObject& diagonal = piece({1, 6, 1});
    GameObject& beside = piece({1, 5, 0});
    GameObject& below = piece({0, 4, 0});
    frames(1);
    fire(source).Ignite(true);
    seconds(4.05);  // just past the first attempt; what it lit cannot spread for another four seconds
    EXPECT_EQ(burning(above), c.above);
    EXPECT_EQ(burning(diagonal), c.diagonal);
    EXPECT_EQ(burning(beside), c.beside);
    EXPECT_EQ(burning(below), c.below);
    for (GameObject* lit : {&above, &diagonal, &below}) EXPECT_EQ(flameShown(*lit), burning(*lit));
}

const SpreadCase kSpreadCases[] = {
    {"ThresholdOneLightsNothing", 1, true, false, false, false, false},
    {"ThresholdZeroOnlyUpwards", 0, false, true, true, false, false},
    {"ThresholdZeroUpAndDown", 0, true, true, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Fire, SpreadTest, ::testing::ValuesIn(kSpreadCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ElementScriptTest, WithThresholdOneNothingSpreadsOverAWholeBurn) {
    FireSettings::spreadProbability = 1;
    FireSettings::allowBottom = true;
    GameObject& source = piece({0, 5, 0});
    GameObject& above = piece({0, 6, 0});
    GameObject& below = piece({0, 4, 0});
    frames(1);
    fire(source).Ignite(true);
    seconds(30);
    EXPECT_FALSE(burning(above));
    EXPECT_FALSE(burning(below));
    EXPECT_EQ(soundCount("OnFire"), 1);
}

// With the defaults a piece below a burning tower, or beside it at the same height, never catches fire;
// the pieces above catch it, each from the one under it.
TEST_F(ElementScriptTest, OnlyUpwardsAPieceBelowOrBesideNeverCatches) {
    FireSettings::spreadProbability = 0;
    GameObject& below = piece({0, 4, 0});
    GameObject& source = piece({0, 5, 0});
    GameObject& beside = piece({1, 5, 0});
    GameObject& top = piece({0, 6, 0});
    GameObject& higher = piece({0, 7, 0});
    frames(1);
    fire(source).Ignite(true);
    seconds(60);
    EXPECT_TRUE(fire(top).finishedBurning);
    EXPECT_TRUE(fire(higher).finishedBurning);
    EXPECT_FALSE(burning(below));
    EXPECT_FALSE(burning(beside));
    EXPECT_FALSE(black(below));
}

TEST_F(ElementScriptTest, DefaultChanceOfOneTryIsFortyPercent) {
    FireSettings::spreadProbability = 0.6f;
    const int tries = 400;
    std::vector<GameObject*> pieces;
    for (int i = 0; i < tries; ++i) pieces.push_back(&piece({float(i % 20) * 3, 1, float(i / 20) * 3}));
    frames(1);
    int lit = 0;
    for (GameObject* one : pieces) {
        GameObject& p = *one;
        fire(p).Ignite(false);
        lit += burning(p);
        EXPECT_EQ(flameShown(p), burning(p));
    }
    EXPECT_NEAR(double(lit) / tries, 0.4, 0.07);
}

// A tall burning piece of (1, 10, 1): sphere radius 10, upward reach 8, horizontal reach 6.5.
TEST_F(ElementScriptTest, ReachOfATallPieceIsLimitedAboveItsSphere) {
    FireSettings::spreadProbability = 0;
    GameObject& tower = piece({0, 5, 0}, {1, 10, 1});
    GameObject& tooHigh = piece({0, 13.1f, 0});
    GameObject& withinReach = piece({6, 12.9f, 0});
    GameObject& tooFarAside = piece({6.6f, 5.5f, 0});
    frames(1);
    auto found = PhysicsWorld::of(engine).overlapSphere(tower.transform().position(), 10);
    auto finds = [&](GameObject& o) {
        return std::any_of(found.begin(), found.end(), [&](Collider* c) { return &c->gameObject() == &o; });
    };
    EXPECT_TRUE(finds(tooHigh));
    EXPECT_TRUE(finds(withinReach));
    EXPECT_TRUE(finds(tooFarAside));

    fire(tower).Ignite(true);
    seconds(4.05);
    EXPECT_FALSE(burning(tooHigh));
    EXPECT_TRUE(burning(withinReach));
    EXPECT_FALSE(burning(tooFarAside));
}

// The flame's lifetime and rate at each burn step, with and without reduced particles.
TEST_F(ElementScriptTest, TheFlameGrowsAndDiesDownStepByStep) {
    struct Expected {
        float lifetime, rate;
    };
    const Expected normal[] = {{0.4f, 10}, {0.8f, 25}, {1.0f, 30}, {1.0f, 30},
                               {0.8f, 20}, {0.8f, 20}, {0.3f, 10}};
    const Expected reduced[] = {{0.4f, 10}, {0.4f, 10}, {0.4f, 10}, {0.4f, 10},
                                {0.4f, 10}, {0.4f, 10}, {0.3f, 10}};
    for (int reducedParticles : {0, 1}) {
        SCOPED_TRACE(reducedParticles);
        SettingsPreferences::reducedParticles = reducedParticles;
        GameObject& p = piece({float(reducedParticles) * 20, 5, 0});
        frames(1);
        fire(p).Ignite(true);
        ParticleSystem& flameSystem = *fire(p).fireParticleSystem;
        const float templateLifetime = flameSystem.startLifetime;
        EXPECT_EQ(flameSystem.startLifetime, templateLifetime);  // step 0 comes on the next frame
        const Expected* expected = reducedParticles ? reduced : normal;
        for (int step = 0; step < 7; ++step) {
            seconds(step == 0 ? 2 : 4);  // the middle of each step
            EXPECT_FLOAT_EQ(flameSystem.startLifetime, expected[step].lifetime) << "step " << step;
            EXPECT_FLOAT_EQ(flameSystem.emissionRate, expected[step].rate) << "step " << step;
        }
    }
}

TEST_F(ElementScriptTest, PutOutBeforeBurntOutItBurnsAgainFromTheStart) {
    GameObject& p = piece({0, 5, 0});
    frames(1);
    fire(p).Ignite(true);
    seconds(10);
    fire(p).Extinguish();
    EXPECT_FALSE(burning(p));
    EXPECT_FALSE(flameShown(p));
    const Vec3 scale = p.transform().localScale();
    seconds(20);  // nothing goes on after putting out
    EXPECT_FALSE(black(p));
    EXPECT_EQ(p.transform().localScale(), scale);
    EXPECT_FALSE(flameShown(p));

    const double lit = now();
    fire(p).Ignite(true);
    EXPECT_TRUE(flameShown(p));
    const double blackAt = runUntil([&] { return black(p); }, 20);
    EXPECT_NEAR(blackAt - lit, 16, kFrameSlack);
    EXPECT_EQ(soundCount("OnFire"), 2);
}

TEST_F(ElementScriptTest, PutOutAfterBurntOutItStaysBlackAndCannotBeLit) {
    GameObject& p = piece({0, 5, 0});
    frames(1);
    fire(p).Ignite(true);
    seconds(18);
    ASSERT_TRUE(black(p));
    fire(p).Extinguish();
    EXPECT_FALSE(burning(p));
    EXPECT_TRUE(fire(p).finishedBurning);
    const Vec3 scale = p.transform().localScale();
    EXPECT_NEAR(scale.x, 0.986f, 1e-6);  // the one shrink it had stays

    fire(p).Ignite(true);
    EXPECT_FALSE(burning(p));
    EXPECT_FALSE(flameShown(p));
    seconds(20);
    EXPECT_TRUE(black(p));
    EXPECT_EQ(p.transform().localScale(), scale);
    EXPECT_EQ(soundCount("OnFire"), 1);
}

// A new burn step counts from the next wait on; the end, fixed at ignition, stays at 7 x 4 s.
TEST_F(ElementScriptTest, AChangedBurnStepMovesTheNextStepsButNotTheEnd) {
    GameObject& p = piece({0, 5, 0});
    frames(1);
    const double lit = now();
    fire(p).Ignite(true);
    seconds(1);
    FireSettings::burnStep = 2;  // the wait after step 0 already runs with 4 s
    std::vector<double> shrinks;
    double blackAt = -1, flameGoneAt = -1;
    Vec3 lastScale = p.transform().localScale();
    while (now() < lit + 30) {
        frames(1);
        if (blackAt < 0 && black(p)) blackAt = now() - lit;
        if (p.transform().localScale() != lastScale) {
            shrinks.push_back(now() - lit);
            lastScale = p.transform().localScale();
        }
        if (flameGoneAt < 0 && !flameShown(p)) flameGoneAt = now() - lit;
    }
    EXPECT_NEAR(blackAt, 4 + 3 * 2, kFrameSlack);
    ASSERT_EQ(shrinks.size(), 3u);
    EXPECT_NEAR(shrinks[2], 4 + 5 * 2, kFrameSlack);
    EXPECT_NEAR(flameGoneAt, 28, kFrameSlack);
}

TEST_F(ElementScriptTest, ARemovedPieceStopsBurning) {
    GameObject& p = piece({0, 5, 0});
    frames(1);
    fire(p).Ignite(true);
    seconds(2);
    fire(p).disableBrick();
    EXPECT_FALSE(p.activeSelf());
    EXPECT_TRUE(engine.findGameObjectsWithTag("element").empty());
    seconds(20);
    EXPECT_FALSE(black(p));
}

}  // namespace
}  // namespace rubble
