// The loading caption's dots, on the game clock.
#include "game/Scripts/Online/OnlineMainMenu/LoadingText.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

TEST(LoadingTextCaption, CyclesThroughThreeDotsOneStepAFrameAtMost) {
    TempFolder folder;
    Engine engine;
    GameObject& o = engine.createObject("Caption");
    Text& text = o.addComponent<Text>("");
    LoadingText& caption = o.addComponent<LoadingText>();
    caption.loadingText = Ref<Text>(&text);
    caption.animationSpeed = 0.1f;

    engine.frame(0.01f);
    EXPECT_EQ(text.text, "Loading");
    // Steps of 0.05 s: every second frame is a step; never four dots.
    const char* expected[] = {"Loading",    "Loading.",   "Loading.", "Loading..", "Loading..",
                              "Loading...", "Loading...", "Loading",  "Loading",   "Loading."};
    for (const char* e : expected) {
        engine.frame(0.05f);
        EXPECT_EQ(text.text, e);
    }
    // A long frame advances one step and drops the surplus.
    engine.frame(0.3f);
    EXPECT_EQ(text.text, "Loading..");
    EXPECT_EQ(caption.timer, 0);
    // Paused game, caption stands still.
    engine.time().timeScale = 0;
    for (int i = 0; i < 20; ++i) engine.frame(0.05f);
    EXPECT_EQ(text.text, "Loading..");
}

}  // namespace
}  // namespace rubble::testing
