#pragma once
// The game started at a chosen scene, with helpers to press its buttons and to run until another opens.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

class SceneFlowFixture : public GameFixture {
  public:
    void open(const std::string& scene) { ASSERT_TRUE(startGame(engine, scene)); }

    Button* button(const std::string& name) {
        GameObject* o = engine.find(name);
        return o ? o->getComponent<Button>() : nullptr;
    }
    // Presses a shown button as a finger would; fails the test when it cannot be pressed.
    void click(const std::string& name) {
        Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->click()) << name;
    }
    SceneLoader* loader() { return engine.findObjectOfType<SceneLoader>(); }
    float bar() {
        SceneLoader* l = loader();
        return l && l->loadingBar ? l->loadingBar->value() : -1;
    }
    bool loadingShown() {
        SceneLoader* l = loader();
        return l && l->LoadingScreen && l->LoadingScreen->activeSelf();
    }
    const std::string& scene() { return engine.scenes().activeSceneName(); }
    // Runs frames until `name` is the active scene, for at most `limit` seconds; whether it opened.
    bool runUntilScene(const std::string& name, double limit = 5) {
        for (int i = 0; i < int(limit / kFrame) && scene() != name; ++i) frames(1);
        return scene() == name;
    }
};

}  // namespace rubble::testing
