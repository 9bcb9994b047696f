#include "scenes/play/WeaponBar.h"

#include "Scripts/PlayScene/Cleaner.h"
#include "Scripts/PlayScene/Undo.h"
#include "Scripts/PlayScene/Weapons/Weapon.h"
#include "Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/play/PlaySceneObjects.h"
#include "templates/WeaponTemplates.h"

namespace rubble {

namespace {

constexpr float kButtonSize = 150;
constexpr float kMargin = 20;

GameObject& widgetObject(Engine& engine, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                         Vec2 size) {
    GameObject& o = engine.createObject(name, parent);
    o.addComponent<RectTransform>().place(anchor, anchor, position, size);
    return o;
}

// A square picture button in the column at the right edge, `row` buttons below the top.
GameObject& sideButton(Engine& engine, const char* name, const char* sprite, GameObject* parent, int row) {
    const float y = -kMargin - float(row) * (kButtonSize + kMargin);
    GameObject& o = widgetObject(engine, name, parent, {1, 1}, {-kMargin, y}, {kButtonSize, kButtonSize});
    o.addComponent<Image>(sprite);
    o.addComponent<Button>();
    return o;
}

ObjectRef weaponTemplate(Engine& engine, const char* path) {
    return ObjectRef(engine.resources().loadTemplate(path));
}

// The interface part makes the canvas and the play interface; a scene without them gets a bare pair,
// so that the weapon bar is shown and pressable all the same.
GameObject& interfaceParent(Engine& engine, PlaySceneObjects& objects) {
    if (GameObject* play = objects.playInterface.get()) return *play;
    if (GameObject* canvas = objects.canvas.get()) return *canvas;
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& play = engine.createObject("PlayInterface", &canvas);
    play.addComponent<RectTransform>().stretch();
    objects.canvas = ObjectRef(canvas);
    objects.playInterface = ObjectRef(play);
    return play;
}

}  // namespace

void buildWeaponBar(Engine& engine, PlaySceneObjects& objects) {
    GameObject* parent = &interfaceParent(engine, objects);

    GameObject& bar = widgetObject(engine, "weaponBar", parent, {0.5f, 1}, {0, -kMargin}, {760, 210});
    bar.addComponent<Image>("panelBackground").color = Color(0.12f, 0.14f, 0.2f, 0.8f);  // dark, so the name reads
    GameObject& left = widgetObject(engine, "arrowLeft", &bar, {0, 0.5f}, {10, 0}, {140, 140});
    left.addComponent<Image>("arrowLeft");
    left.addComponent<Button>();
    GameObject& right = widgetObject(engine, "arrowRight", &bar, {1, 0.5f}, {-10, 0}, {140, 140});
    right.addComponent<Image>("arrowRight");
    right.addComponent<Button>();
    GameObject& preview = widgetObject(engine, "weaponPreview", &bar, {0.5f, 0.5f}, {0, 25}, {140, 140});
    preview.addComponent<Image>("smallBall");
    GameObject& name = widgetObject(engine, "weaponText", &bar, {0.5f, 0}, {0, 8}, {440, 50});
    Text& label = name.addComponent<Text>("Small ball");
    label.fontSize = 36;
    label.alignment = TextAlignment::MiddleCenter;
    label.color = Color(1, 1, 1, 1);
    label.raycastTarget = false;
    objects.weaponBar = ObjectRef(bar);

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
    if (!bar || !undoObject || !detonateObject) {
        engine.log().error("The weapon bar was not built before it was wired");
        return;
    }

    Undo& undo = undoObject->addComponent<Undo>();
    undo.detonateButton = objects.detonateButton;
    Ref<Undo> undoRef(&undo);
    undoObject->getComponent<Button>()->onClick.addListener([undoRef] {
        if (Undo* u = undoRef.get()) u->undo();
    });

    detonateRemoteBomb& detonator = detonateObject->addComponent<detonateRemoteBomb>();
    Ref<detonateRemoteBomb> detonatorRef(&detonator);
    detonateObject->getComponent<Button>()->onClick.addListener([detonatorRef] {
        if (detonateRemoteBomb* d = detonatorRef.get()) d->IgniteRemoteBombs();
    });

    Weapon& weapon = bar->addComponent<Weapon>();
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
    weapon.weaponPreview = ObjectRef(bar->findChild("weaponPreview"));
    weapon.weaponPreviewImage = Ref<Image>(bar->findChild("weaponPreview")->getComponent<Image>());
    weapon.arrowLeft = ObjectRef(bar->findChild("arrowLeft"));
    weapon.arrowRight = ObjectRef(bar->findChild("arrowRight"));
    weapon.weaponText = Ref<Text>(bar->findChild("weaponText")->getComponent<Text>());
    weapon.earthquakeUI = objects.earthquakeUI;
    weapon.pivotUI = objects.pivotUI;
    weapon.fireUI = objects.fireUI;
    weapon.detonateButton = objects.detonateButton;
    weapon.extinguishButton = objects.extinguishButton;
    weapon.undoButton = objects.undoButton;

    Ref<Weapon> weaponRef(&weapon);
    auto step = [weaponRef](int32_t number) {
        return [weaponRef, number] {
            if (Weapon* w = weaponRef.get()) w->changeWeapon(number);
        };
    };
    weapon.arrowLeft->getComponent<Button>()->onClick.addListener(step(-1));
    weapon.arrowRight->getComponent<Button>()->onClick.addListener(step(+1));

    if (GameObject* cleaner = objects.cleaner.get()) cleaner->addComponent<Cleaner>();
}

}  // namespace rubble
