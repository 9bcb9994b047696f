// The window's input reaching the engine: SDL's large finger ids become small ones, reused as fingers
// lift, and only the keys the game knows are passed on.
#include <gtest/gtest.h>

#include "app/window/EngineInputSink.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace rubble {
namespace {

TEST(EngineInputSink, FingersGetTheLowestFreeNumberAndKeepIt) {
    Engine engine;
    installUi(engine);
    Input& input = Input::of(engine);
    EngineInputSink sink(input);
    const int64_t first = 0x7fff00001234, second = 42, third = -9;
    sink.fingerDown(first, {10, 20});
    sink.fingerDown(second, {30, 40});
    engine.frame(1.0f / 60);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).position, Vec2(10, 20));
    EXPECT_EQ(input.touch(1).fingerId, 1);

    sink.fingerUp(first, {11, 21});
    sink.fingerMove(second, {35, 45});
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    sink.fingerDown(third, {50, 60});
    engine.frame(1.0f / 60);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(0).position, Vec2(35, 45));
    EXPECT_EQ(input.touch(1).fingerId, 0) << "the lifted finger's number is free again";
    // A finger the sink never saw go down is ignored.
    sink.fingerMove(77, {1, 1});
    sink.fingerUp(77, {1, 1});
    engine.frame(1.0f / 60);
    EXPECT_EQ(input.touchCount(), 2);
}

TEST(EngineInputSink, TheLeftButtonIsTheMouseAndKnownKeysPassThrough) {
    Engine engine;
    installUi(engine);
    Input& input = Input::of(engine);
    EngineInputSink sink(input);
    sink.mouseButton(1, true, {5, 5});  // right button: not the game's
    engine.frame(1.0f / 60);
    EXPECT_FALSE(input.mouseButtonHeld());
    sink.mouseButton(0, true, {100, 200});
    sink.typeText("ab");
    sink.pressKey("Backspace");
    sink.pressKey("F5");
    sink.pressKey("Return");
    engine.frame(1.0f / 60);
    EXPECT_TRUE(input.mouseButtonDown());
    EXPECT_EQ(input.mousePosition(), Vec3(100, 200, 0));
    EXPECT_EQ(input.textTyped(), "ab");
    EXPECT_TRUE(input.keyPressed(Key::Backspace));
    EXPECT_TRUE(input.keyPressed(Key::Enter));
    ASSERT_EQ(input.keyEvents().size(), 3u);
    sink.mouseWheel({0, -1});
    sink.mouseWheel({0, -2});
    engine.frame(1.0f / 60);
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, -3));  // turns within a frame add up
    engine.frame(1.0f / 60);
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
}

}  // namespace
}  // namespace rubble
