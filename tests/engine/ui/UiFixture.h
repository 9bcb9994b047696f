#pragma once
// A headless engine with the UI installed and one canvas, and helpers to place widgets and drive input.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rubble::test {

constexpr float kFrame = 1.0f / 60.0f;

// At 1920x1080 a reference pixel is a screen pixel, so tests can give positions directly.
struct UiFixture {
    Engine engine;
    Input* input;
    UiSystem* ui;
    GameObject* canvas;

    explicit UiFixture(int width = 1920, int height = 1080) {
        engine.setScreenSize(width, height);
        installUi(engine);
        input = engine.system<Input>();
        ui = engine.system<UiSystem>();
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // An object with a RectTransform centred on `center` (reference pixels from the canvas's bottom left).
    GameObject& box(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent ? parent : canvas);
        o.addComponent<RectTransform>().place({0, 0}, {0.5f, 0.5f}, center, size);
        return o;
    }
    template <class T>
    T& widget(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        return box(name, center, size, parent).addComponent<T>();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // A finger down in one frame and up in the next, possibly somewhere else.
    void tap(Vec2 down, Vec2 up) {
        input->fingerDown(0, down.x, down.y);
        frame();
        input->fingerMove(0, up.x, up.y);
        input->fingerUp(0);
        frame();
    }
    void tap(Vec2 at) { tap(at, at); }
    // The same with the mouse button.
    void click(Vec2 down, Vec2 up) {
        input->mouseMove(down.x, down.y);
        input->mouseButton(true);
        frame();
        input->mouseMove(up.x, up.y);
        input->mouseButton(false);
        frame();
    }
};

}  // namespace rubble::test
