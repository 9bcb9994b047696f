#pragma once
// A small play scene for testing its parts: the game started (preferences and the sound player), then a
// world like the play scene's (an 80x80 ground whose top is at y = 0, a main camera, its target, a canvas
// with a play interface) and whichever parts a test builds on it, built and wired as the play scene does.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

class PlayPartsFixture : public GameFixture {
  public:
    using Part = std::function<void(Engine&, PlaySceneObjects&)>;

    // Builds the world, then each part's builder, then each part's wiring, then runs one frame.
    void build(std::initializer_list<Part> builders, std::initializer_list<Part> wirers) {
        ASSERT_TRUE(startGame(engine, kFirstScene));
        engine.beginBatch();
        buildWorld();
        for (const Part& b : builders) b(engine, objects);
        for (const Part& w : wirers) w(engine, objects);
        engine.endBatch();
        frames(1);
    }

    // A piece on the ground: a 1x1x1 box tagged "element" by default.
    GameObject& piece(Vec3 position, Vec3 size = {1, 1, 1}, const char* tag = "element") {
        GameObject& p = engine.createObject("piece");
        p.setTag(tag);
        p.transform().setPosition(position);
        p.addComponent<Rigidbody>();
        p.addComponent<BoxCollider>(size);
        return p;
    }

    GameObject& ground() { return *objects.ground; }
    static Vec3 pos(const GameObject& o) { return o.transform().position(); }

    PlaySceneObjects objects;

  private:
    void buildWorld() {
        GameObject& g = engine.createObject("Ground");
        g.addComponent<BoxCollider>(Vec3(80, 1, 80)).setCenter({0, -0.5f, 0});
        objects.ground = g;
        GameObject& target = engine.createObject("CameraTarget");
        target.transform().setPosition({0, 8, 0});
        objects.cameraTarget = target;
        GameObject& camera = engine.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 25, -55});
        camera.addComponent<Camera>();
        objects.mainCamera = camera;
        if (!withCanvas) return;
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        objects.canvas = canvas;
        GameObject& play = engine.createObject("PlayInterface", &canvas);
        play.addComponent<RectTransform>().stretch();
        objects.playInterface = play;
    }

  public:
    // Parts that make the canvas themselves (the play menu) turn this off.
    bool withCanvas = true;
};

}  // namespace rubble::testing
