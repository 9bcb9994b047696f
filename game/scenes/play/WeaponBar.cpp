/*
 * Builds the weapon bar and the column of undo, detonate and extinguish buttons, then attaches the
 * components that drive them. The work is split into two passes that meet in PlaySceneObjects:
 * buildWeaponBar creates the objects and stores references, and wireWeaponBar reads them back,
 * adds the components and fills their fields. Panels made by other parts must be in
 * PlaySceneObjects before the second pass, which copies their references into the weapon. Presses
 * reach the components through Ref handles that each listener tests first.
 */
#include "game/scenes/play/WeaponBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Cleaner.h"
#include "game/Scripts/PlayScene/Undo.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"
#include "game/templates/WeaponTemplates.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kButtonSize = 150;
constexpr float kMargin = 20;

// A square picture button in the column at the right edge, `row` buttons below the top.
GameObject& sideButton(Engine& engine, const char* name, const char* sprite, GameObject& parent, int row) {
    // Each row moves down by a button and a margin, 150 + 20 = 170, so rows 0, 1 and 2 start at
    // -20, -190 and -360 from the top.
    const float y = -kMargin - float(row) * (kButtonSize + kMargin);
    GameObject& o = pictureButton(engine, parent, name, sprite,
                                  {{1, 1}, {1, 1}, {-kMargin, y}, {kButtonSize, kButtonSize}})
                        .gameObject();
    o.getComponent<RectTransform>()->followsHand = true;
    return o;
}

// Wraps a template from the engine's resources in the ObjectRef that the weapon's prefab fields
// take.
ObjectRef weaponTemplate(Engine& engine, const char* path) {
    return ObjectRef(engine.resources().loadTemplate(path));
}

// The interface part makes the canvas and the play interface; a scene without them gets a bare pair,
// so that the weapon bar is shown and pressable all the same.
GameObject& interfaceParent(Engine& engine, PlaySceneObjects& objects) {
    // The play interface comes first. When only a canvas exists, the bar goes straight onto it and
    // objects.playInterface stays null.
    if (GameObject* play = objects.playInterface.get()) return *play;
    if (GameObject* canvas = objects.canvas.get()) return *canvas;
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& play = engine.createObject("PlayInterface", &canvas);
    play.addComponent<RectTransform>().stretch();
    // Stored so that code using the same objects later finds this pair instead of making a second
    // one.
    objects.canvas = ObjectRef(canvas);
    objects.playInterface = ObjectRef(play);
    return play;
}

}  // namespace

void buildWeaponBar(Engine& engine, PlaySceneObjects& objects) {
    GameObject& parent = interfaceParent(engine, objects);

    // Landscape: at the top, right of the middle, clear of the buttons at the top left however
    // narrow the screen (the large interface leaves 1536 across a desktop window).
    GameObject& bar = panel(engine, parent, "weaponBar", {{0.5f, 1}, {0.5f, 1}, {180, -kMargin}, {700, 210}});
    // Portrait: below the menu and replay buttons, clear of the column at the right edge.
    portrait(bar, {{0, 1}, {0, 1}, {kMargin, -190}, {700, 210}});
    bar.getComponent<RectTransform>()->followsHand = true;
    // wireWeaponBar finds the arrows, the preview and the text by these child names, so a name
    // changed here must change there too.
    pictureButton(engine, bar, "arrowLeft", "arrowLeft", {{0, 0.5f}, {0, 0.5f}, {10, 0}, {140, 140}});
    pictureButton(engine, bar, "arrowRight", "arrowRight", {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {140, 140}});
    // The picture and the name below it both start at the small ball, so the bar shows a weapon
    // even before the Weapon component is added.
    uiObject(engine, bar, "weaponPreview", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 25}, {140, 140}})
        .addComponent<Image>("smallBall");
    label(engine, bar, "weaponText", {{0.5f, 0}, {0.5f, 0}, {0, 8}, {440, 50}}, "Small ball", kFontSize,
          TextAlignment::MiddleCenter);
    objects.weaponBar = ObjectRef(bar);

    // The last argument is the row in the right-hand column: undo on top, then detonate, then
    // extinguish. Two buttons with the same row would cover each other.
    GameObject& undoButton = sideButton(engine, "undoButton", "undo", parent, 0);
    undoButton.getComponent<Button>()->setInteractable(false);  // nothing to take back yet
    objects.undoButton = ObjectRef(undoButton);
    // Both stay active here: their components hide them when they start.
    objects.detonateButton = ObjectRef(sideButton(engine, "detonateButton", "detonate", parent, 1));
    objects.extinguishButton = ObjectRef(sideButton(engine, "extinguishButton", "extinguish", parent, 2));
}

void wireWeaponBar(Engine& engine, PlaySceneObjects& objects) {
    namespace wt = weapon_templates;
    GameObject* bar = objects.weaponBar.get();
    GameObject* undoObject = objects.undoButton.get();
    GameObject* detonateObject = objects.detonateButton.get();
    // These three objects get components or listeners here. The extinguish button gets neither and
    // is only handed on to the weapon, so it is not part of the check.
    if (!bar || !undoObject || !detonateObject) {
        engine.log().error("The weapon bar was not built before it was wired");
        return;
    }

    Undo& undo = undoObject->addComponent<Undo>();
    undo.detonateButton = objects.detonateButton;
    // The listener keeps this handle by value, because it outlives the local reference, and asks
    // it for the component at each press.
    Ref<Undo> undoRef(&undo);
    undoObject->getComponent<Button>()->onClick.addListener([undoRef] {
        if (Undo* u = undoRef.get()) u->undo();
    });

    detonateRemoteBomb& detonator = detonateObject->addComponent<detonateRemoteBomb>();
    Ref<detonateRemoteBomb> detonatorRef(&detonator);
    detonateObject->getComponent<Button>()->onClick.addListener([detonatorRef] {
        if (detonateRemoteBomb* d = detonatorRef.get()) d->IgniteRemoteBombs();
    });

    // Lives on the bar itself, the object that buildWreckGoals later takes as its watcher's
    // weaponSource.
    Weapon& weapon = bar->addComponent<Weapon>();
    // Picture names, one for each of the thirteen weapons. The earthquake and the pivot have a
    // picture here but no prefab below; they come with an option panel instead.
    weapon.smallBall = "smallBall";
    weapon.mediumBall = "mediumBall";
    weapon.bigBall = "bigBall";
    weapon.smallBomb = "smallBomb";
    weapon.mediumBomb = "mediumBomb";
    weapon.bigBomb = "bigBomb";
    weapon.bouncingBall = "bouncingBall";
    weapon.capsule = "capsule";
    weapon.rocket = "rocket";
    weapon.fireball = "fireball";
    weapon.shuriken = "shuriken";
    weapon.earthquake = "earthquake";
    weapon.pivot = "pivot";
    // The eleven templates are requested during wiring, not at the first shot. Adding a thrown
    // weapon means a picture name above and a prefab here.
    weapon.smallBallPrefab = weaponTemplate(engine, wt::kSmallBall);
    weapon.mediumBallPrefab = weaponTemplate(engine, wt::kMediumBall);
    weapon.bigBallPrefab = weaponTemplate(engine, wt::kBigBall);
    weapon.SmallRemoteBombPrefab = weaponTemplate(engine, wt::kSmallRemoteBomb);
    weapon.MediumRemoteBombPrefab = weaponTemplate(engine, wt::kMediumRemoteBomb);
    weapon.BigRemoteBombPrefab = weaponTemplate(engine, wt::kBigRemoteBomb);
    weapon.bouncingBallPrefab = weaponTemplate(engine, wt::kBouncingBall);
    weapon.CapsulePrefab = weaponTemplate(engine, wt::kCapsule);
    weapon.RocketPrefab = weaponTemplate(engine, wt::kRocket);
    weapon.FireBallPrefab = weaponTemplate(engine, wt::kFireBall);
    weapon.ShurikenPrefab = weaponTemplate(engine, wt::kShuriken);
    // The preview is passed twice, as an object and as its Image component, and both must come
    // from the same child.
    weapon.weaponPreview = ObjectRef(bar->findChild("weaponPreview"));
    weapon.weaponPreviewImage = Ref<Image>(bar->findChild("weaponPreview")->getComponent<Image>());
    weapon.arrowLeft = ObjectRef(bar->findChild("arrowLeft"));
    weapon.arrowRight = ObjectRef(bar->findChild("arrowRight"));
    weapon.weaponText = Ref<Text>(bar->findChild("weaponText")->getComponent<Text>());
    // These are copies of the references as they stand now: a panel stored in objects after this
    // call does not reach the weapon. A null panel is allowed.
    weapon.earthquakeUI = objects.earthquakeUI;
    weapon.pivotUI = objects.pivotUI;
    weapon.fireUI = objects.fireUI;
    weapon.detonateButton = objects.detonateButton;
    weapon.extinguishButton = objects.extinguishButton;
    weapon.undoButton = objects.undoButton;

    Ref<Weapon> weaponRef(&weapon);
    // Makes a listener with a fixed step, so both arrows share one piece of code: the left one
    // calls changeWeapon(-1), the right one changeWeapon(+1).
    auto step = [weaponRef](int32_t number) {
        return [weaponRef, number] {
            if (Weapon* w = weaponRef.get()) w->changeWeapon(number);
        };
    };
    weapon.arrowLeft->getComponent<Button>()->onClick.addListener(step(-1));
    weapon.arrowRight->getComponent<Button>()->onClick.addListener(step(+1));

    // A scene without a cleaner object is allowed and simply gets no Cleaner.
    if (GameObject* cleaner = objects.cleaner.get()) cleaner->addComponent<Cleaner>();
}

}  // namespace rubble
