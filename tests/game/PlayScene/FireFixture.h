#pragma once
// A small burning world for the fire tests: a ground, pieces built as the catalogue builds them, fire
// balls, the sound player with sounds on, the default fire settings and seeded random numbers.
#include <functional>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/FireSettings.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/scenes/Scenes.h"
#include "game/templates/WeaponTemplates.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

class FireFixture : public GameFixture {
  public:
    FireFixture() {
        engine.random().seed(2024);
        SettingsPreferences::sounds = 1;
        buildSoundPlayer(engine);
        useDefaultFireSettings();
    }

    // The values the fire settings panel writes when a play scene starts.
    static void useDefaultFireSettings() {
        FireSettings::burnStep = 4;
        FireSettings::damageFactor = 0.986f;
        FireSettings::spreadProbability = 0.6f;
        FireSettings::numberOfStep = 7;
        FireSettings::allowBottom = false;
    }

    // A static floor whose top is at y = 0.
    GameObject& ground() {
        GameObject& g = engine.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.transform().setLocalScale({200, 1, 200});
        g.addComponent<BoxCollider>();
        return g;
    }

    // A box piece of the given size centred at `position`; anchored pieces stay exactly where they are
    // put, the others fall under gravity.
    GameObject& piece(Vec3 position, Vec3 size = {1, 1, 1}, bool anchored = true,
                      std::shared_ptr<Material> material = nullptr) {
        engine.beginBatch();
        GameObject& p = engine.createObject("h_Cube(Clone)");
        p.setTag("element");
        p.transform().setPosition(position);
        p.transform().setLocalScale(size);
        p.addComponent<MeshRenderer>(MeshKind::Box, material ? material : wood());
        p.addComponent<BoxCollider>();
        p.addComponent<Rigidbody>().setKinematic(anchored);
        p.addComponent<ElementScript>();
        engine.endBatch();
        return p;
    }

    // One material shared by every piece that is given no other, with both surface keywords on.
    std::shared_ptr<Material> wood() {
        if (!wood_) {
            wood_ = std::make_shared<Material>("a_Wood", Color{0.64f, 0.44f, 0.25f, 1});
            wood_->enableKeyword(Material::kNormalMap);
            wood_->enableKeyword(Material::kMetallicGlossMap);
        }
        return wood_;
    }

    GameObject& fireBallAt(Vec3 position, Vec3 velocity = {0, 0, 0}) {
        GameObject* t = engine.resources().loadTemplate(weapon_templates::kFireBall);
        EXPECT_NE(t, nullptr);
        GameObject& ball = engine.instantiate(*t, position, identityQuat());
        ball.getComponent<Rigidbody>()->setVelocity(velocity);
        return ball;
    }

    static ElementScript& fire(GameObject& p) { return *p.getComponent<ElementScript>(); }
    static GameObject* flame(GameObject& p) { return fire(p).FireParticle.get(); }
    static bool flameShown(GameObject& p) { return flame(p) && flame(p)->activeSelf(); }
    static bool burning(GameObject& p) { return fire(p).isBurning; }
    static bool black(GameObject& p) {
        return p.getComponent<MeshRenderer>()->sharedMaterial()->color == Color{0, 0, 0, 1};
    }

    double now() const { return engine.time().time; }
    // Steps frame by frame until the condition holds; the game time then, or -1 when it never did.
    double runUntil(const std::function<bool()>& condition, double maxSeconds) {
        const double end = now() + maxSeconds;
        while (now() < end) {
            frames(1);
            if (condition()) return now();
        }
        return -1;
    }

    static constexpr double kFrameSlack = 2.5 / 60;  // a step lands on the first frame at or after it

  private:
    std::shared_ptr<Material> wood_;
};

}  // namespace rubble::testing
