// A phone turning mid-scene: the screen is laid out again for the new orientation at once, and what the
// player was doing stays as it was.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/LevelMenu/LevelGrid.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// A font whose glyphs are 0.6 of their size wide: wider than the interface's, so what fits here fits there.
float wideGlyphs(std::string_view text, float px) {
    return 0.6f * px * float(text.size());
}

class Rotation : public GameFixture {
  public:
    void turn(int w, int h) {
        engine.setScreenSize(w, h);
        frames(1);
    }
    Rect rectOf(const char* name) { return RectTransform::screenRectOf(*engine.find(name)); }
    void clickButton(const char* name) {
        engine.find(name)->getComponent<Button>()->click();
        frames(1);
    }
};

TEST_F(Rotation, ThePauseMenuStaysOpenAndFitsTheScreenEitherWay) {
    engine.setDpScale(3);
    engine.setScreenSize(2532, 1170);
    SceneLoader::levelToLoad = 1;
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(5);
    clickButton("openMenu");
    frames(2);
    ASSERT_TRUE(engine.find("closeMenu"));
    const Rect landscape = rectOf("quitLevel");
    turn(1170, 2532);
    ASSERT_TRUE(engine.find("closeMenu")) << "the menu closed on turning";
    EXPECT_NE(rectOf("quitLevel").min, landscape.min);  // laid out again, in its portrait place
    const Rect quit = rectOf("quitLevel");
    EXPECT_GE(quit.min.x, 0);
    EXPECT_LE(quit.max.x, 1170);
    turn(2532, 1170);
    EXPECT_EQ(rectOf("quitLevel").min, landscape.min);
}

TEST_F(Rotation, TheLevelMenuKeepsItsPageAndTheSettingsTheirSwitches) {
    engine.setDpScale(3);
    engine.setScreenSize(2532, 1170);
    ASSERT_TRUE(startGame(engine, "LevelMenu"));
    frames(3);
    clickButton("nextPage");
    LevelGrid& grid = *engine.findObjectOfType<LevelGrid>();
    EXPECT_EQ(grid.page(), 1);
    turn(1170, 2532);
    EXPECT_EQ(grid.page(), 1);
    EXPECT_EQ(grid.pageCount(), 3);  // eight levels a page in portrait
    EXPECT_TRUE(auditLayout(engine, wideGlyphs).problems.empty());

    ASSERT_TRUE(startGame(engine, "SettingsMenu"));
    frames(2);
    Toggle& left = *engine.find("toggleLeftHanded")->getComponent<Toggle>();
    left.setIsOn(true);
    turn(2532, 1170);
    EXPECT_TRUE(left.isOn());
    EXPECT_TRUE(engine.leftHanded());
    for (const LayoutProblem& p : auditLayout(engine, wideGlyphs).problems)
        ADD_FAILURE() << p.rule << ": " << p.object << " (" << p.detail << ")";
}

}  // namespace
}  // namespace rubble
