#pragma once
// A play field for the weapon tests: the game started with the sound player, then a scene with a
// ground, the main camera looking along +z, a cleaner far below, a canvas and the weapon part (weapon
// bar, undo, detonate and extinguish buttons). Helpers launch weapons, place pieces and press buttons.
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Undo.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/play/WeaponBar.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

// Weapon indices, as the weapon bar lists them.
enum WeaponIndex {
    kSmallBall,
    kMediumBall,
    kBigBall,
    kSmallBomb,
    kMediumBomb,
    kBigBomb,
    kBouncingBall,
    kCapsule,
    kRocket,
    kFireBall,
    kShuriken,
    kEarthquake,
    kPivot
};

class WeaponsFixture : public GameFixture {
  public:
    static constexpr const char* kScene = "WeaponsField";
    // Where the camera stands and looks (+z, level) unless a test turns it.
    static constexpr Vec3 kCameraPosition{0, 5, -20};

    WeaponsFixture() {
        engine.scenes().registerScene(kScene, [](Engine& e) { buildField(e); });
        EXPECT_TRUE(startGame(engine, kScene));
        frames(1);
    }

    static void buildField(Engine& e) {
        PlaySceneObjects objects;
        GameObject& ground = e.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(Vec3(200, 1, 200));
        objects.ground = ObjectRef(ground);

        GameObject& camera = e.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition(kCameraPosition);
        camera.addComponent<Camera>();
        objects.mainCamera = ObjectRef(camera);

        GameObject& cleaner = e.createObject("cleaner");
        cleaner.transform().setPosition({0, -40, 0});
        cleaner.addComponent<BoxCollider>(Vec3(400, 2, 400));
        objects.cleaner = ObjectRef(cleaner);

        GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<Canvas>();
        objects.canvas = ObjectRef(canvas);
        GameObject& play = e.createObject("PlayInterface", &canvas);
        play.addComponent<RectTransform>().stretch();
        objects.playInterface = ObjectRef(play);
        for (const char* panel : {"fireUI", "earthquakeUI", "pivotUI"}) {
            GameObject& p = e.createObject(panel, &play);
            p.addComponent<RectTransform>().place({0, 0.5f}, {0, 0.5f}, {20, 0}, {400, 300});
            p.addComponent<Image>("panelBackground");
            if (std::string(panel) == "fireUI") objects.fireUI = ObjectRef(p);
            if (std::string(panel) == "earthquakeUI") objects.earthquakeUI = ObjectRef(p);
            if (std::string(panel) == "pivotUI") objects.pivotUI = ObjectRef(p);
        }

        buildWeaponBar(e, objects);
        wireWeaponBar(e, objects);
    }

    // ---- the scene's objects ----
    GameObject& named(const std::string& name) {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object named " << name;
        return *engine.allObjects().front();
    }
    Weapon& weapon() { return *named("weaponBar").getComponent<Weapon>(); }
    Undo& undoStack() { return *named("undoButton").getComponent<Undo>(); }
    Button& button(const std::string& name) { return *named(name).getComponent<Button>(); }
    bool shown(const std::string& name) { return named(name).activeInHierarchy(); }
    Camera& camera() { return *Camera::main(engine); }
    Input& input() { return Input::of(engine); }

    Vec2 screenCentre() const { return {engine.screenWidth() * 0.5f, engine.screenHeight() * 0.5f}; }
    Vec2 centreOf(const std::string& name) { return RectTransform::screenRectOf(named(name)).center(); }

    // ---- launching ----
    // Selects the weapon and launches it at a screen point as a touch would; returns the new object, or
    // null when nothing was launched.
    GameObject* launch(int index, Vec2 at) {
        Weapon::selectedWeapon = index;
        const std::size_t before = undoStack().LastSpawned.size();
        weapon().launchObject(Vec3(at, 0));
        if (undoStack().LastSpawned.size() == before) return nullptr;
        return undoStack().LastSpawned.back().get();
    }
    GameObject* launch(int index) { return launch(index, screenCentre()); }

    // A finger that goes down at a point and stays for `held` frames, then lifts.
    void press(Vec2 at, int held = 1) {
        input().fingerDown(0, at.x, at.y);
        frames(held);
        input().fingerUp(0);
        frames(1);
    }
    void clickMouse(Vec2 at) {
        input().mouseMove(at.x, at.y);
        input().mouseButton(true);
        frames(1);
        input().mouseButton(false);
        frames(1);
    }
    // Presses a button as a finger on it would.
    void tap(const std::string& name) { press(centreOf(name)); }

    // ---- pieces ----
    // A piece as the level has them: tagged "element", a unit box with a body and its fire state.
    GameObject& piece(Vec3 at, Vec3 size = {1, 1, 1}) {
        if (!pieceTemplate_) {
            GameObject& t = engine.createPrototype("h_Cube");
            t.setTag("element");
            t.addComponent<MeshRenderer>(MeshKind::Box, nullptr);
            t.addComponent<BoxCollider>(Vec3(1, 1, 1));
            t.addComponent<Rigidbody>().setMass(1);
            t.addComponent<ElementScript>();
            pieceTemplate_ = &t;
        }
        GameObject& p = engine.instantiate(*pieceTemplate_, at, identityQuat());
        p.transform().setLocalScale(size);
        return p;
    }

    std::size_t logCount(const std::string& line) { return engine.log().count(line); }
    std::vector<std::string> logTexts() {
        std::vector<std::string> out;
        for (const LogLine& l : engine.log().lines()) out.push_back(l.text);
        return out;
    }

  private:
    GameObject* pieceTemplate_ = nullptr;
};

}  // namespace rubble::testing
