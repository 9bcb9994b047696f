// The aiming aid of the weapons that drop: the disc where a straight drop from the launch point lands,
// and the hint that stays until the player has tilted the view down far enough to see it.
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Weapons/DropMarker.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/scenes/play/CameraControls.h"
#include "game/scenes/play/DropMarkerPart.h"
#include "tests/game/PlayScene/PlayPartsFixture.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

class DropMarkerTest : public PlayPartsFixture {
  public:
    void start(int32_t weapon) {
        Weapon::selectedWeapon = weapon;
        build({buildCameraControls, buildDropMarker}, {wireCameraControls, wireDropMarker});
    }
    CameraMove& orbit() { return *objects.mainCamera->getComponent<CameraMove>(); }
    void lookStraightDown() {
        orbit()._rotationX = 90;
        seconds(1.5);  // the eased angles settle
    }
    bool markerShown() { return objects.dropMarker->activeInHierarchy(); }
    bool hintShown() { return objects.dropHint->activeInHierarchy(); }
};

TEST_F(DropMarkerTest, OnlyTheWeaponsThatDropShowTheAid) {
    for (int32_t w = 0; w < 13; ++w)
        EXPECT_EQ(DropMarker::drops(w), w == 3 || w == 4 || w == 5 || w == 6) << w;
    start(0);  // the small ball flies where it is thrown
    frames(2);
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(hintShown());
}

TEST_F(DropMarkerTest, LookingDownTheDiscLiesOnThePieceBelowAndTheHintGoesForGood) {
    start(3);
    piece({0, 2, 8}, {4, 4, 4});  // under the camera's target once the view looks straight down
    frames(2);
    EXPECT_TRUE(hintShown());     // the opening view does not show where a bomb lands
    EXPECT_FALSE(markerShown());  // the drop from under the camera misses this small arena

    objects.cameraTarget->transform().setPosition({0, 8, 8});
    lookStraightDown();
    EXPECT_FALSE(hintShown());
    ASSERT_TRUE(markerShown());
    EXPECT_NEAR(pos(*objects.dropMarker).y, 4, 0.05f);  // on the piece's top
    EXPECT_NEAR(pos(*objects.dropMarker).z, 8, 0.5f);

    orbit()._rotationX = 17;  // back to the opening view: the player knows now
    seconds(1.5);
    EXPECT_FALSE(hintShown());
}

TEST_F(DropMarkerTest, ABombAlreadyFallingDoesNotMarkItselfAndTheBulldozerHidesTheAid) {
    start(4);
    lookStraightDown();
    GameObject& bomb = engine.createObject("bomb");
    bomb.transform().setPosition({0, 20, 0});
    bomb.addComponent<Rigidbody>().setUseGravity(false);
    bomb.addComponent<SphereCollider>(1.0f);
    frames(2);
    ASSERT_TRUE(markerShown());
    EXPECT_NEAR(pos(*objects.dropMarker).y, 0, 0.05f);  // on the ground, under the bomb

    Bulldozer::BulldozerOn = true;
    frames(1);
    EXPECT_FALSE(markerShown());
}

}  // namespace
}  // namespace rubble
