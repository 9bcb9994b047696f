// Remote bombs (arming on first contact, the detonation sequence), the rocket's explosion after a
// contact, the blast that pushes the pieces around an explosion, and the rocket's flight.
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/Scripts/PlayScene/Weapons/Blast.h"
#include "game/Scripts/PlayScene/Weapons/DropPull.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/PlayScene/Weapons/RocketThrust.h"
#include "game/Scripts/PlayScene/Weapons/remoteBomb.h"
#include "game/Scripts/PlayScene/Weapons/rocket.h"
#include "game/templates/EffectTemplates.h"
#include "tests/game/PlayScene/WeaponsFixture.h"

namespace rubble {
namespace {

using namespace testing;

class Explosives : public WeaponsFixture {
  public:
    static constexpr Vec3 kLaunchPoint = kCameraPosition + Vec3(0, 0, 3);
    double now() const { return engine.time().time; }
    GameObject& explosionOf(GameObject& o) { return *o.findChild("explosion"); }
    GameObject& waveOf(GameObject& o) { return *o.findChild("ondeParticle"); }
    remoteBomb& bombOf(GameObject& o) { return *o.getComponent<remoteBomb>(); }
    // A bomb launched at a screen point and moved to `at` before it falls.
    GameObject& bombAt(int index, Vec3 at) {
        GameObject* bomb = launch(index);
        EXPECT_NE(bomb, nullptr);
        bomb->transform().setPosition(at);
        return *bomb;
    }
    // Runs in frames of 1 ms until the condition holds or `limit` seconds pass; the game time then.
    template <class Condition>
    double timeWhen(Condition condition, double limit = 2) {
        const double end = now() + limit;
        while (!condition() && now() < end) engine.frame(0.001f);
        return now();
    }
};

TEST_F(Explosives, ABombArmsOnceOnItsFirstContact) {
    GameObject& support = piece({0, 0.5f, kLaunchPoint.z});
    GameObject* bomb = launch(kSmallBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->tag(), "remoteBomb");
    frames(1);
    EXPECT_FALSE(waveOf(*bomb).activeSelf());
    EXPECT_FALSE(explosionOf(*bomb).activeSelf());
    seconds(2);
    EXPECT_TRUE(bombOf(*bomb).hasCollided);
    EXPECT_EQ(soundCount("Bip"), 1);
    EXPECT_EQ(bomb->getComponent<Rigidbody>()->constraints(), uint32_t(RigidbodyConstraints::FreezeAll));
    EXPECT_TRUE(waveOf(*bomb).activeSelf());
    // It stays where it touched down when its support goes, and a second contact plays nothing.
    const Vec3 landed = bomb->transform().position();
    support.setActive(false);
    GameObject* ball = launch(kSmallBall);
    ball->transform().setPosition(landed + Vec3(0, 3, 0));
    ball->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    seconds(2);
    EXPECT_LT(glm::distance(bomb->transform().position(), landed), 1e-4);
    EXPECT_EQ(soundCount("Bip"), 1);
}

TEST_F(Explosives, ThreeBombsExplodeOneHundredthOfASecondApartThenTheButtonHides) {
    GameObject* bombs[] = {&bombAt(kSmallBomb, {-4, 1, 0}), &bombAt(kMediumBomb, {0, 1, 0}),
                           &bombAt(kBigBomb, {4, 1, 0})};
    seconds(2);
    for (GameObject* b : bombs) ASSERT_TRUE(bombOf(*b).hasCollided);
    ASSERT_TRUE(shown("detonateButton"));
    button("detonateButton").click();
    const double start = now();
    // Game times at which each bomb's explosion shows and at which the bomb is gone.
    double shownAt[3] = {-1, -1, -1}, goneAt[3] = {-1, -1, -1}, buttonGoneAt = -1;
    for (int f = 0; f < 400; ++f) {
        for (int i = 0; i < 3; ++i) {
            if (shownAt[i] < 0 && explosionOf(*bombs[i]).activeSelf()) shownAt[i] = now() - start;
            if (goneAt[i] < 0 && !bombs[i]->activeSelf()) goneAt[i] = now() - start;
        }
        if (buttonGoneAt < 0 && !shown("detonateButton")) buttonGoneAt = now() - start;
        engine.frame(0.001f);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shownAt[i], 0.01 * i, 0.0015) << i;
        EXPECT_NEAR(goneAt[i] - shownAt[i], 0.125, 0.0015) << i;
        EXPECT_FALSE(waveOf(*bombs[i]).activeSelf());
        EXPECT_FALSE(explosionOf(*bombs[i]).activeSelf());
    }
    EXPECT_NEAR(buttonGoneAt, 0.03, 0.0015);
    EXPECT_EQ(soundCount("Bomb"), 3);
    EXPECT_EQ(engine.countWithTag("remoteBomb"), 0u);
}

TEST_F(Explosives, AFallingBombExplodesInMidAir) {
    GameObject& falling = bombAt(kMediumBomb, {0, 30, 0});
    frames(10);
    ASSERT_FALSE(bombOf(falling).hasCollided);
    button("detonateButton").click();
    const double shownAt = timeWhen([&] { return explosionOf(falling).activeSelf(); });
    EXPECT_GT(falling.transform().position().y, 20);
    EXPECT_NEAR(timeWhen([&] { return !falling.activeSelf(); }) - shownAt, 0.125, 0.0015);
}

// A bomb dropped from the height of a view that looks down on a level lands in about two seconds, not the
// four that gravity alone would take, and falls as anything else once it has touched down.
TEST_F(Explosives, ABombDroppedFromHighUpLandsInAboutTwoSeconds) {
    GameObject& bomb = bombAt(kSmallBomb, {0, 77, 0});
    const double start = now();
    const double landed = timeWhen([&] { return bombOf(bomb).hasCollided; }, 5) - start;
    EXPECT_GT(landed, 1.5);
    EXPECT_LT(landed, 2.5);
    EXPECT_FALSE(bomb.getComponent<DropPull>()->pulling());
}

// The fireball, smoke and dust stay where the bomb went off after the bomb has gone, then go by
// themselves; the drawn view shakes for a moment and the camera does not move.
TEST_F(Explosives, AnExplosionLeavesItsLookBehindAndShakesOnlyThePicture) {
    GameObject& falling = bombAt(kBigBomb, {0, 30, 0});
    frames(10);
    const Vec3 camera = Camera::main(engine)->transform().position();
    button("detonateButton").click();
    timeWhen([&] { return explosionOf(falling).activeSelf(); });
    const Vec3 at = explosionOf(falling).transform().position();
    const auto effects = [&] {
        std::vector<GameObject*> out;
        for (GameObject* o : engine.allObjects())
            if (o->inWorld() && o->getComponent<OneShotEffect>()) out.push_back(o);
        return out;
    };
    ASSERT_EQ(effects().size(), 1u);
    GameObject& look = *effects().front();
    EXPECT_LT(glm::distance(look.transform().position(), at), 1e-4);
    // Scaled to the big blast: its fireball spreads wider than the template's.
    const ParticleSystem* fire = look.getComponent<ParticleSystem>();
    ASSERT_NE(fire, nullptr);
    EXPECT_GT(
        fire->startSize,
        engine.resources().loadTemplate(kExplosionEffectPath)->getComponent<ParticleSystem>()->startSize * 5);
    EXPECT_NE(RenderSettings::of(engine).viewShake(now() + 0.05), Vec2(0));

    timeWhen([&] { return !falling.activeSelf(); });
    seconds(1);
    EXPECT_EQ(effects().size(), 1u);  // outlives the bomb
    EXPECT_EQ(RenderSettings::of(engine).viewShake(now()), Vec2(0));
    EXPECT_EQ(Camera::main(engine)->transform().position(), camera);
    seconds(3);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Explosives, AnUndoneBombDoesNotExplode) {
    GameObject& kept = bombAt(kSmallBomb, {-3, 1, 0});
    GameObject& undone = bombAt(kSmallBomb, {3, 1, 0});
    seconds(1);
    undoStack().undo();
    ASSERT_FALSE(undone.activeSelf());
    button("detonateButton").click();
    seconds(0.5);
    EXPECT_FALSE(kept.activeSelf());
    EXPECT_FALSE(explosionOf(undone).activeSelf());
    EXPECT_EQ(soundCount("Bomb"), 1);
}

TEST_F(Explosives, DetonatingWithEveryBombGoneHidesTheButtonAtOnce) {
    GameObject& bomb = bombAt(kBigBomb, {150, 1, 0});  // off the field: it drops onto the cleaner
    seconds(4);
    ASSERT_FALSE(bomb.activeSelf());
    ASSERT_TRUE(shown("detonateButton"));
    button("detonateButton").click();
    EXPECT_FALSE(shown("detonateButton"));
    seconds(0.5);
    EXPECT_EQ(soundCount("Bomb"), 0);
    EXPECT_FALSE(explosionOf(bomb).activeSelf());
}

class RocketTest : public Explosives {
  public:
    // A rocket held still in the air, so that only the contacts the test sends reach it.
    GameObject& heldRocket() {
        GameObject* r = launch(kRocket);
        EXPECT_NE(r, nullptr);
        r->getComponent<RocketThrust>()->setEnabled(false);
        r->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        r->transform().setPosition({0, 20, 0});
        frames(1);
        return *r;
    }
    void touch(GameObject& rocketObject) {
        rocketObject.sendCollisionEnter(Collision{ObjectRef(named("ground")), {0, 0, 0}, {0, 1, 0}});
    }
};

TEST_F(RocketTest, ExplodesFiveHundredthsAfterAContactAndIsGoneAnEighthLater) {
    GameObject& r = heldRocket();
    EXPECT_FALSE(explosionOf(r).activeSelf());
    const double start = now();
    touch(r);
    EXPECT_NEAR(timeWhen([&] { return explosionOf(r).activeSelf(); }) - start, 0.05, 0.0015);
    EXPECT_EQ(soundCount("Bomb"), 1);
    EXPECT_NEAR(timeWhen([&] { return !r.activeSelf(); }) - start, 0.175, 0.0015);
    EXPECT_FALSE(explosionOf(r).activeSelf());
}

TEST_F(RocketTest, EachContactInItsFirstFiftiethPlaysTheBombSound) {
    GameObject& r = heldRocket();
    const double start = now();
    touch(r);
    timeWhen([&] { return now() - start >= 0.03; });
    touch(r);
    EXPECT_NEAR(timeWhen([&] { return !r.activeSelf(); }) - start, 0.175, 0.0015);
    EXPECT_EQ(soundCount("Bomb"), 2);
}

TEST_F(RocketTest, ARocketFliesStraightAlongTheViewAndExplodesOnAWall) {
    camera().transform().setEulerAngles({0, 35, 0});
    const Vec3 forward = camera().transform().forward();
    GameObject& wall = engine.createObject("wall");
    wall.transform().setPosition(kCameraPosition + forward * 40.0f);
    wall.transform().setEulerAngles({0, 35, 0});
    wall.addComponent<BoxCollider>(Vec3(20, 20, 1));
    frames(1);

    GameObject* r = launch(kRocket);
    ASSERT_NE(r, nullptr);
    const Vec3 start = r->transform().position();
    EXPECT_NEAR(glm::dot(r->getComponent<RocketThrust>()->noseDirection(), forward), 1, 1e-4);
    seconds(0.5);
    const Vec3 travelled = r->transform().position() - start;
    EXPECT_GT(glm::length(travelled), 10);
    EXPECT_NEAR(glm::dot(glm::normalize(travelled), forward), 1, 1e-3);
    EXPECT_NEAR(glm::dot(r->getComponent<RocketThrust>()->noseDirection(), forward), 1, 1e-3);
    EXPECT_TRUE(r->activeSelf());
    seconds(1.5);
    EXPECT_FALSE(r->activeSelf());
    EXPECT_GE(soundCount("Bomb"), 1);
}

TEST_F(RocketTest, UnderATiltedCameraItStillFliesAlongTheView) {
    camera().transform().setEulerAngles({25, -20, 0});
    const Vec3 view = glm::normalize(fromEuler(25, -20, 0) * axis::forward);
    GameObject* r = launch(kRocket);
    const Vec3 start = r->transform().position();
    seconds(0.1);  // a few units, well before it meets the ground it heads for
    const Vec3 travelled = r->transform().position() - start;
    EXPECT_NEAR(glm::dot(glm::normalize(travelled), view), 1, 1e-3);
    EXPECT_NEAR(glm::dot(r->getComponent<RocketThrust>()->noseDirection(), view), 1, 1e-3);
}

// Each bomb size's blast: pieces well inside its reach fly away from it, pieces beyond stay put.
struct BlastCase {
    int index;
    float radius;
};

class BlastReach : public Explosives, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastReach, PushesPiecesInsideItsRadiusAwayAndLeavesThoseBeyondAlone) {
    const BlastCase c = GetParam();
    GameObject& bomb = bombAt(c.index, {0, 0.7f, 0});
    seconds(1);
    ASSERT_TRUE(bombOf(bomb).hasCollided);
    EXPECT_FLOAT_EQ(explosionOf(bomb).getComponent<Blast>()->radius, c.radius);
    // Directions around the bomb on the ground, one piece near and one beyond the reach on each.
    const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0.6f, 0, -0.8f}};
    std::vector<std::pair<GameObject*, Vec3>> near, far;
    for (Vec3 d : directions) {
        near.emplace_back(&piece(d * (c.radius * 0.4f) + Vec3(0, 0.5f, 0)), d);
        far.emplace_back(&piece(d * (c.radius + 1.5f) + Vec3(0, 0.5f, 0)), d);
    }
    seconds(1);  // let them settle
    std::vector<Vec3> before;
    for (auto& [p, d] : near) before.push_back(p->transform().position());
    for (auto& [p, d] : far) before.push_back(p->transform().position());

    bomb.getComponent<remoteBomb>()->Inition();
    seconds(0.3);
    for (std::size_t i = 0; i < near.size(); ++i) {
        const Vec3 moved = near[i].first->transform().position() - before[i];
        const Vec3 flat(moved.x, 0, moved.z);
        EXPECT_GT(glm::dot(flat, near[i].second), 0.5f) << "near piece " << i;
    }
    for (std::size_t i = 0; i < far.size(); ++i)
        EXPECT_LT(glm::distance(far[i].first->transform().position(), before[near.size() + i]), 1e-3)
            << "far piece " << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlastReach,
                         ::testing::Values(BlastCase{kSmallBomb, 13}, BlastCase{kMediumBomb, 15},
                                           BlastCase{kBigBomb, 18}));

// A blast 20 units over the ground with a radius of 13: a piece straight below is out of a round reach and
// within one drawn out twice as far down; a piece off to the side stays out of both.
TEST_F(Explosives, ABlastReachingFurtherDownThrowsWhatLiesFarBelowAside) {
    struct Case {
        float reachBelow;
        bool belowMoves;
    };
    float x = -30;  // each case on its own stretch of ground
    for (Case c : {Case{0, false}, Case{26, true}}) {
        GameObject& below = piece({x, 0.5f, 0});
        GameObject& aside = piece({x + 14, 0.5f, 0});
        seconds(1);
        const Vec3 belowAt = below.transform().position(), asideAt = aside.transform().position();
        GameObject& effect = engine.createObject("blast");
        effect.transform().setPosition({x, 20, 0});
        Blast& blast = effect.addComponent<Blast>();
        blast.radius = 13;
        blast.strength = 18;
        blast.reachBelow = c.reachBelow;
        blast.detonate();
        seconds(0.5);
        EXPECT_EQ(glm::distance(below.transform().position(), belowAt) > 0.5f, c.belowMoves) << c.reachBelow;
        EXPECT_LT(glm::distance(aside.transform().position(), asideAt), 1e-3) << c.reachBelow;
        x += 40;
    }
}

// A bomb that came to rest on top of a column: its blast throws the top pieces up and off, where it used to
// press them into the column, and the frozen bomb itself held down the piece it stood on.
TEST_F(Explosives, ABombOnTopOfAColumnThrowsItsTopPiecesOff) {
    std::vector<GameObject*> column;
    for (int level = 0; level < 6; ++level) column.push_back(&piece({0, 0.5f + float(level), 0}));
    seconds(1);
    GameObject& bomb = bombAt(kBigBomb, {0, 7.5f, 0});
    seconds(1.5);
    ASSERT_TRUE(bombOf(bomb).hasCollided);
    const Vec3 top = column.back()->transform().position();
    bomb.getComponent<remoteBomb>()->Inition();
    seconds(0.3);
    EXPECT_GT(column.back()->transform().position().y, top.y + 1) << "the top piece is thrown up";
}

// A tower four pieces wide and six high, beside a bomb or 14.5 units off: every bomb wrecks what it sits
// against (it has to, landing on the narrow top of a level), and the sizes differ in how far they reach.
TEST_F(Explosives, EveryBombWrecksATowerBesideItAndOnlyTheBigOneReachesOneFurtherOff) {
    struct Outcome {
        int index;
        float gap;            // from the bomb to the tower's near face
        int atLeast, atMost;  // pieces displaced, out of 24
    };
    int corner = 0;  // each case in its own corner of the ground, beyond the others' reach
    for (Outcome o : {Outcome{kSmallBomb, 0.7f, 20, 24}, Outcome{kSmallBomb, 14.5f, 0, 0},
                      Outcome{kBigBomb, 0.7f, 20, 24}, Outcome{kBigBomb, 14.5f, 20, 24}}) {
        const float x = corner % 2 ? 25.0f : -25.0f, z = corner / 2 ? 25.0f : -25.0f;
        ++corner;
        std::vector<std::pair<GameObject*, Vec3>> tower;
        for (int level = 0; level < 6; ++level)
            for (int column = 0; column < 4; ++column)
                tower.emplace_back(&piece({x + o.gap + 0.5f, 0.5f + float(level), z - 1.5f + float(column)}),
                                   Vec3());
        GameObject& bomb = bombAt(o.index, {x, 0.6f, z});
        seconds(1.5);
        for (auto& [p, at] : tower) at = p->transform().position();
        bomb.getComponent<remoteBomb>()->Inition();
        seconds(3);
        int displaced = 0;
        for (auto& [p, at] : tower) displaced += glm::distance(p->transform().position(), at) > 0.5f;
        EXPECT_GE(displaced, o.atLeast) << o.index << " at " << o.gap;
        EXPECT_LE(displaced, o.atMost) << o.index << " at " << o.gap;
    }
}

}  // namespace
}  // namespace rubble
