// SDL events into the game's input: touches as fingers in pixels from the bottom left, the mouse as the
// mouse, and a tap counted once although SDL also reports it as a mouse click.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/window/InputTranslator.h"

namespace rubble {
namespace {

class Recorder : public InputSink {
  public:
    std::vector<std::string> calls;
    void fingerDown(int64_t id, Vec2 p) override { log("down", id, p); }
    void fingerMove(int64_t id, Vec2 p) override { log("move", id, p); }
    void fingerUp(int64_t id, Vec2 p) override { log("up", id, p); }
    void mouseMove(Vec2 p) override { log("mouse", -1, p); }
    void mouseButton(int button, bool down, Vec2 p) override { log(down ? "press" : "release", button, p); }
    void typeText(const std::string& text) override { calls.push_back("text " + text); }
    void pressKey(const std::string& key) override { calls.push_back("key " + key); }
    void mouseWheel(Vec2 turns) override { log("wheel", -1, turns); }

  private:
    void log(const char* what, int64_t id, Vec2 p) {
        std::ostringstream s;
        s << what << " " << id << " " << p.x << "," << p.y;
        calls.push_back(s.str());
    }
};

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// A high-DPI window: 640x360 points drawn as 1280x720 pixels.
const ScreenMapping kScreen{640, 360, 1280, 720};

TEST(InputTranslator, ATapIsOneFingerInPixelsFromTheBottomLeftAndItsMouseEchoIsIgnored) {
    InputTranslator input;
    Recorder rec;
    // SDL sends the touch and, for the same tap, synthetic mouse events marked as coming from touch.
    for (const SDL_Event& e :
         {finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), mouseMotion(160, 90, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 320, 180, SDL_TOUCH_MOUSEID)})
        EXPECT_TRUE(input.translate(e, kScreen, &rec));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down 7 320,540", "move 7 640,360", "up 7 640,360"}));
}

TEST(InputTranslator, TheMouseIsScaledToPixelsAndFlipped) {
    InputTranslator input;
    Recorder rec;
    input.translate(mouseMotion(100, 60), kScreen, &rec);
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), kScreen, &rec);
    EXPECT_TRUE(input.pointer().down);
    EXPECT_EQ(input.pointer().position, Vec2(200, 120));  // top-left origin for the painter
    input.translate(mouseButton(SDL_MOUSEBUTTONUP, 0, 360), kScreen, &rec);
    // A release without a press (it began outside the window) is not passed on.
    input.translate(mouseButton(SDL_MOUSEBUTTONUP, 0, 360), kScreen, &rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"mouse -1 200,600", "press 0 200,600", "release 0 0,0"}));
}

TEST(InputTranslator, FingersAreKeptApartAndReleasedWhenTheWindowGoesAway) {
    InputTranslator input;
    Recorder rec;
    input.translate(finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f), kScreen, &rec);
    input.translate(finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f), kScreen, &rec);
    input.translate(finger(SDL_FINGERUP, 1, 0.1f, 0.5f), kScreen, &rec);
    // A move or lift of a finger that never went down here is dropped.
    input.translate(finger(SDL_FINGERMOTION, 3, 0.2f, 0.2f), kScreen, &rec);
    input.translate(finger(SDL_FINGERUP, 3, 0.2f, 0.2f), kScreen, &rec);
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), kScreen, &rec);
    rec.calls.clear();
    input.releaseAll(&rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"up 2 1152,360", "release 0 20,700"}));
    rec.calls.clear();
    input.releaseAll(&rec);
    EXPECT_TRUE(rec.calls.empty());
}

TEST(InputTranslator, TextAndKeysPassThroughAndOtherEventsAreNotInput) {
    InputTranslator input;
    Recorder rec;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é1");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(input.translate(text, kScreen, &rec));
    EXPECT_TRUE(input.translate(key, kScreen, &rec));
    EXPECT_FALSE(input.translate(quit, kScreen, &rec));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"text é1", "key Backspace"}));
}

// Wheel turns keep SDL's sign (away from the player is up) with a flipped ("natural") wheel turned back;
// the wheel that a touch screen fakes is no wheel.
TEST(InputTranslator, WheelTurnsPassThroughWithTheirSign) {
    InputTranslator input;
    Recorder rec;
    auto wheel = [](int x, int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.which = which;
        return e;
    };
    EXPECT_TRUE(input.translate(wheel(1, -2, SDL_MOUSEWHEEL_NORMAL), kScreen, &rec));
    EXPECT_TRUE(input.translate(wheel(2, 1, SDL_MOUSEWHEEL_FLIPPED), kScreen, &rec));
    EXPECT_TRUE(input.translate(wheel(0, 3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), kScreen, &rec));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"wheel -1 1,-2", "wheel -1 -2,-1"}));
}

}  // namespace
}  // namespace rubble
