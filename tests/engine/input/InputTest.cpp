// Touch phases, mouse button edges and typed keys as the input reports them frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {
namespace {

// Writes the touches in list order, such as "3:Moved@110,190 7:Stationary@500,600", so one string
// comparison checks ids, phases, positions, count and order together. Coordinates are cut to whole
// numbers, and an empty list gives "".
std::string describe(const std::vector<Touch>& touches) {
    std::string s;
    for (const Touch& t : touches) {
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + ":" + touchPhaseName(t.phase) + "@" +
             std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y));
    }
    return s;
}

TEST(Input, TwoFingersGoThroughTheirPhasesFrameByFrame) {
    UiFixture f;
    // Each step feeds events, runs one frame, and lists the touches the frame sees.
    struct Step {
        std::function<void(Input&)> feed;
        std::string touches;
        Vec2 firstDelta;
    };
    // The steps share one input and build on each other, so their order matters: each delta is
    // measured from where finger 3 stood in the step before, as in 110,190 to 120,190 giving 10,0.
    const std::vector<Step> steps = {
        {[](Input& in) { in.fingerDown(3, 100, 200); }, "3:Began@100,200", {0, 0}},
        {[](Input& in) { in.fingerDown(7, 500, 600); }, "3:Stationary@100,200 7:Began@500,600", {0, 0}},
        {[](Input& in) { in.fingerMove(3, 110, 190); }, "3:Moved@110,190 7:Stationary@500,600", {10, -10}},
        {[](Input& in) {
             // Events of different fingers may land in the same frame. Finger 7 is lifted without
             // a position, so it ends where it was last seen.
             in.fingerMove(3, 120, 190);
             in.fingerUp(7);
         },
         "3:Moved@120,190 7:Ended@500,600",
         {10, 0}},
        {[](Input&) {}, "3:Stationary@120,190", {0, 0}},
        {[](Input& in) { in.fingerUp(3, 125, 195); }, "3:Ended@125,195", {5, 5}},
        {[](Input&) {}, "", {0, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed(*f.input);
        f.frame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(describe(f.input->touches()), steps[i].touches);
        // Steps that expect no touches have no first touch to read, so their delta goes unchecked.
        if (f.input->touchCount() > 0) {
            EXPECT_EQ(f.input->touch(0).deltaPosition, steps[i].firstDelta);
        }
    }
}

TEST(Input, ADownAndUpWithinOneFrameStillShowsBeganThenEnded) {
    UiFixture f;
    f.input->fingerDown(1, 50, 60);
    f.input->fingerUp(1);
    f.input->fingerDown(1, 70, 80);  // the same finger again before any frame ran
    std::vector<std::string> seen;
    // The three events of finger 1 are expected one per frame, in order. The fourth frame has
    // nothing left to deliver and shows the second press still held.
    for (int i = 0; i < 4; ++i) {
        f.frame();
        seen.push_back(describe(f.input->touches()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1:Began@50,60", "1:Ended@50,60", "1:Began@70,80",
                                              "1:Stationary@70,80"}));
}

TEST(Input, MouseButtonEdgesAreExactPerFrameEvenForAQuickClick) {
    UiFixture f;
    f.input->mouseMove(300, 400);
    f.input->mouseButton(true);
    f.input->mouseButton(false);
    struct Edge {
        bool down, held, up;
    };
    // The press and release queued together come out on successive frames: down with held, then up
    // without held, then nothing.
    std::vector<Edge> expected = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        f.frame();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(f.input->mouseButtonDown(), expected[i].down);
        EXPECT_EQ(f.input->mouseButtonHeld(), expected[i].held);
        EXPECT_EQ(f.input->mouseButtonUp(), expected[i].up);
        EXPECT_EQ(f.input->mousePosition(), Vec3(300, 400, 0));
    }
}

TEST(Input, TheMousePositionFollowsTheFirstFinger) {
    UiFixture f;
    f.input->mouseMove(10, 10);
    f.input->fingerDown(0, 200, 300);
    // A second finger must not pull the position away from the first.
    f.input->fingerDown(1, 900, 900);
    f.frame();
    EXPECT_EQ(f.input->mousePosition(), Vec3(200, 300, 0));
    f.input->fingerMove(0, 250, 320);
    f.frame();
    EXPECT_EQ(f.input->mousePosition(), Vec3(250, 320, 0));
}

TEST(Input, KeysOfAFrameKeepTheirTypingOrderAndLastOneFrame) {
    UiFixture f;
    f.input->typeText("ab");
    f.input->pressKey(Key::Backspace);
    f.input->typeText("c");
    f.frame();
    // Each typeText call makes one event, so "ab", Backspace and "c" are three. This must hold
    // before the index below is used.
    ASSERT_EQ(f.input->keyEvents().size(), 3u);
    EXPECT_EQ(f.input->keyEvents()[1].isText(), false);
    // Backspace is reported as a key but does not edit the text, so the "b" stays.
    EXPECT_EQ(f.input->textTyped(), "abc");
    EXPECT_TRUE(f.input->keyPressed(Key::Backspace));
    EXPECT_FALSE(f.input->keyPressed(Key::Enter));
    f.frame();
    EXPECT_TRUE(f.input->keyEvents().empty());
}

TEST(Input, TheInstalledUiSeesThisFramesTouches) {
    Engine engine;
    installUi(engine);
    UiSystem& ui = UiSystem::of(engine);
    engine.createObject("Canvas").addComponent<Canvas>();
    GameObject& b = engine.createObject("b", engine.find("Canvas"));
    b.addComponent<RectTransform>().place({0, 0}, {0, 0}, {0, 0}, {300, 300});
    b.addComponent<Image>();
    // The touch is fed before the only frame, so the UI has to see it within that same frame.
    Input::of(engine).fingerDown(0, 100, 100);
    engine.frame(kFrame);
    EXPECT_TRUE(ui.isPointerOverUi());
}

}  // namespace
}  // namespace rubble::test
