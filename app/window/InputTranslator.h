#pragma once
// Turns SDL's touch, mouse and keyboard events into the game's input: fingers with ids, the mouse as
// the mouse, positions in drawable pixels with the origin at the bottom left.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/ui/PointerState.h"
#include "engine/math/Math.h"

namespace rubble {

// Where the player's actions go (the engine's input; a recorder in tests).
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void fingerDown(int64_t id, Vec2 pixel) = 0;
    virtual void fingerMove(int64_t id, Vec2 pixel) = 0;
    virtual void fingerUp(int64_t id, Vec2 pixel) = 0;
    virtual void mouseMove(Vec2 pixel) = 0;
    virtual void mouseButton(int button, bool down, Vec2 pixel) = 0;  // 0 left, 1 right, 2 middle
    // Wheel turns: y > 0 away from the player (SDL's sign, natural scrolling already applied).
    virtual void mouseWheel(Vec2 /*turns*/) {}
    virtual void typeText(const std::string& utf8) = 0;
    virtual void pressKey(const std::string& keyName) = 0;  // SDL's key names: "Escape", "Backspace"...
};

// Window size in points and drawable size in pixels; they differ on high-DPI screens.
struct ScreenMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

class InputTranslator {
  public:
    // Forwards the event when it is input; returns whether it was.
    bool translate(const SDL_Event& event, const ScreenMapping& screen, InputSink* sink);
    // Lifts every finger and mouse button still down (the window went to the background).
    void releaseAll(InputSink* sink);
    const PointerState& pointer() const { return pointer_; }

  private:
    PointerState pointer_;
    std::map<int64_t, Vec2> fingers_;  // held fingers and their last positions
    int mouseButtonsDown_ = 0;         // bit per button
    Vec2 mousePixel_{0, 0};
};

}  // namespace rubble
