#pragma once
// Touch, mouse and keyboard state of the current frame, fed by the window or the scenario runner.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

namespace rubble {

enum class Key { Backspace, Enter };

// One keyboard event of the frame, in the order typed: either text or a key.
struct KeyEvent {
    std::string text;  // UTF-8 text typed; empty for a key
    Key key = Key::Backspace;
    bool isText() const { return !text.empty(); }
};

class Input : public EngineSystem {
  public:
    // The engine's input; `installUi` installs it.
    static Input& of(Engine& engine);

    // ---- reading, for game code and the UI system ----
    // Fingers on the screen this frame, in the order they went down.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(std::size_t(index)); }

    // Primary mouse button: went down this frame, is held, went up this frame.
    bool mouseButtonDown() const { return mouseDownThisFrame_; }
    bool mouseButtonHeld() const { return mouseHeld_; }
    bool mouseButtonUp() const { return mouseUpThisFrame_; }
    // Screen pixels, z 0; follows the first touch while a finger is down.
    Vec3 mousePosition() const { return Vec3(mousePosition_, 0); }
    Vec2 mouseDelta() const { return mouseDelta_; }
    // Wheel turns this frame: y > 0 turned away from the player (scroll up), x > 0 tilted right.
    Vec2 mouseScrollDelta() const { return scrollDelta_; }

    // Keyboard events of this frame in typing order, all text typed, and whether a key was pressed.
    const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
    std::string textTyped() const;
    bool keyPressed(Key key) const;

    // ---- feeding, between frames; applied at the start of the next frame's input step ----
    void fingerDown(int fingerId, float x, float y);
    void fingerMove(int fingerId, float x, float y);
    void fingerUp(int fingerId);
    void fingerUp(int fingerId, float x, float y);
    void mouseMove(float x, float y);
    void mouseButton(bool down);
    void mouseWheel(float x, float y);
    void typeText(std::string_view utf8);
    void pressKey(Key key);

    // Applies the events fed since the last frame; runs once per frame however often it is called, so
    // the UI system can make sure the state is current whatever order the systems were added in.
    void update(uint64_t frame);
    void processInput() override;
    explicit Input(Engine& engine) : engine_(&engine) {}

  private:
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Text,
        KeyPress
    };
    struct Pending {
        explicit Pending(Kind k, int id = 0, Vec2 p = Vec2(0, 0)) : kind(k), fingerId(id), position(p) {}
        Kind kind;
        int fingerId = 0;
        Vec2 position{0, 0};
        bool hasPosition = true;
        std::string text;
        Key key = Key::Backspace;
    };
    // Applies one event; false when it must wait for the next frame so that every phase is seen.
    bool apply(const Pending& event);
    Touch* findTouch(int fingerId);

    Engine* engine_;
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    bool mouseDownThisFrame_ = false;
    bool mouseUpThisFrame_ = false;
    bool mouseHeld_ = false;
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 scrollDelta_{0, 0};
    std::vector<KeyEvent> keyEvents_;
    uint64_t appliedFrame_ = 0;
    bool applied_ = false;
};

}  // namespace rubble
