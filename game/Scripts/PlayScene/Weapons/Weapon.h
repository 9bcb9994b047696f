#pragma once
// The player's trigger in the play scene: the table of thirteen weapons, the selection shown in the
// weapon bar, and the launch of the selected weapon at a touch or a click on the scene.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

class Image;
class Text;
class Undo;

class Weapon : public Component {
    RUBBLE_COMPONENT(Weapon)
  public:
    // Index of the selected weapon, 0..12, kept across play scenes; only changeWeapon writes it.
    static int32_t selectedWeapon;
    static constexpr int32_t kWeaponCount = 13;

    int32_t numberOfWeapons = kWeaponCount;
    // How many times each weapon was launched in this scene (the wreck's score lists those used).
    std::array<int32_t, kWeaponCount> launches{};
    // The weapon's name as the weapon bar shows it; "" outside the table.
    static const char* displayName(int32_t weapon);

    // Preview pictures (sprite names) of weapons 0..12.
    std::string smallBall, mediumBall, bigBall, smallBomb, mediumBomb, bigBomb, bouncingBall, capsule, rocket,
        fireball, shuriken, earthquake, pivot;

    // Templates cloned for weapons 0..10.
    ObjectRef smallBallPrefab, mediumBallPrefab, bigBallPrefab, SmallRemoteBombPrefab, MediumRemoteBombPrefab,
        BigRemoteBombPrefab, bouncingBallPrefab, CapsulePrefab, RocketPrefab, FireBallPrefab, ShurikenPrefab;

    ObjectRef weaponPreview;
    Ref<Image> weaponPreviewImage;
    ObjectRef arrowLeft;
    ObjectRef arrowRight;
    Ref<Text> weaponText;
    ObjectRef earthquakeUI;
    ObjectRef pivotUI;
    ObjectRef fireUI;
    ObjectRef detonateButton;
    ObjectRef extinguishButton;
    ObjectRef undoButton;
    Ref<Undo> undo;

    // Steps the selection by `number` (bound to the arrows with -1 and +1) and shows it; a step that
    // would leave the table is ignored.
    void changeWeapon(int32_t number);
    // Launches the selected weapon at a screen point (pixels, origin bottom left).
    void launchObject(Vec3 touchPos);
    // Whether a UI control lies under the pointer.
    static bool IsPointerOverUIObject();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace rubble
