// The weapon part inside the real play scene: every component in place and wired, every template
// found, and a touch on the scene launching the selected weapon at the level.
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Cleaner.h"
#include "game/Scripts/PlayScene/Undo.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

class WeaponBarInPlayScene : public testing::GameFixture {
  public:
    WeaponBarInPlayScene() {
        EXPECT_TRUE(startGame(engine, "PlayScene"));
        frames(2);
    }
    GameObject& named(const char* name) {
        GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(WeaponBarInPlayScene, HasItsComponentsWiredAndEveryTemplate) {
    Weapon* weapon = named("weaponBar").getComponent<Weapon>();
    ASSERT_NE(weapon, nullptr);
    for (const ObjectRef* prefab :
         {&weapon->smallBallPrefab, &weapon->mediumBallPrefab, &weapon->bigBallPrefab,
          &weapon->SmallRemoteBombPrefab, &weapon->MediumRemoteBombPrefab, &weapon->BigRemoteBombPrefab,
          &weapon->bouncingBallPrefab, &weapon->CapsulePrefab, &weapon->RocketPrefab, &weapon->FireBallPrefab,
          &weapon->ShurikenPrefab})
        EXPECT_TRUE(*prefab);
    EXPECT_TRUE(weapon->undo);
    EXPECT_EQ(named("weaponText").getComponent<Text>()->text, "Small ball");
    EXPECT_NE(named("undoButton").getComponent<Undo>(), nullptr);
    // Hidden at start by the weapon; still in the scene for the detonator's component.
    GameObject* detonate = nullptr;
    for (GameObject* o : engine.allObjects())
        if (o->name() == "detonateButton") detonate = o;
    ASSERT_NE(detonate, nullptr);
    EXPECT_FALSE(detonate->activeSelf());
    EXPECT_NE(detonate->getComponent<detonateRemoteBomb>(), nullptr);
    EXPECT_NE(named("Cleaner").getComponent<Cleaner>(), nullptr);
}

TEST_F(WeaponBarInPlayScene, ATouchOnTheSceneLaunchesASmallBallTowardsTheLevel) {
    Input& input = Input::of(engine);
    input.fingerDown(0, engine.screenWidth() * 0.5f, engine.screenHeight() * 0.5f);
    frames(1);
    input.fingerUp(0);
    frames(1);
    GameObject* ball = engine.find("SmallBall(Clone)");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(soundCount("Menu"), 1);
    const Vec3 start = ball->transform().position();
    seconds(0.5);
    // Towards the level in the middle of the arena.
    EXPECT_LT(glm::length(ball->transform().position() - Vec3(0, 8, 0)),
              glm::length(start - Vec3(0, 8, 0)) - 5);
}

}  // namespace
}  // namespace rubble
