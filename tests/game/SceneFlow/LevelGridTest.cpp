// The level menu's grid: pages of columns x rows, only the current one on the screen, gaps closed.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelMenu/LevelGrid.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {
namespace {

class LevelGridTest : public GameFixture {
  public:
    LevelGrid& build(int buttons) {
        engine.beginBatch();
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& gridObject = engine.createObject("Grid", &canvas);
        gridObject.addComponent<RectTransform>().stretch();
        LevelGrid& grid = gridObject.addComponent<LevelGrid>();
        grid.columns = 4;
        grid.rows = 3;
        grid.cellSize = {400, 260};
        for (int i = 0; i < buttons; ++i) {
            GameObject& b = engine.createObject("b" + std::to_string(i), &gridObject);
            b.addComponent<RectTransform>();
            children.push_back(&b);
        }
        previous = &engine.createObject("previous", &canvas);
        next = &engine.createObject("next", &canvas);
        grid.previousButton = previous;
        grid.nextButton = next;
        engine.endBatch();
        frames(1);
        return grid;
    }
    Vec2 at(int i) { return children[std::size_t(i)]->getComponent<RectTransform>()->anchoredPosition; }
    // Whether button i lies on the canvas (its centre within the reference width around the middle).
    bool onScreen(int i) { return std::abs(at(i).x) < Canvas::kReferenceWidth / 2; }

    std::vector<GameObject*> children;
    GameObject* previous = nullptr;
    GameObject* next = nullptr;
};

TEST_F(LevelGridTest, TwentyFourLevelsMakeTwoPagesOfTwelve) {
    LevelGrid& grid = build(24);
    EXPECT_EQ(grid.pageCount(), 2);
    // Row by row from the top left; the thirteenth starts the second page in the same place.
    EXPECT_EQ(at(0), Vec2(-600, 260));
    EXPECT_EQ(at(3), Vec2(600, 260));
    EXPECT_EQ(at(4), Vec2(-600, 0));
    EXPECT_EQ(at(11), Vec2(600, -260));
    EXPECT_EQ(at(12), at(0) + Vec2(grid.pageOffset, 0));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(onScreen(i), i < 12) << i;
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_TRUE(next->activeSelf());

    grid.nextPage();
    for (int i = 0; i < 24; ++i) EXPECT_EQ(onScreen(i), i >= 12) << i;
    EXPECT_EQ(at(12), Vec2(-600, 260));
    EXPECT_TRUE(previous->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    grid.nextPage();  // already the last
    EXPECT_EQ(grid.page(), 1);

    // Hiding half the buttons leaves one page, and the grid goes back to it.
    for (int i = 0; i < 24; i += 2) children[std::size_t(i)]->setActive(false);
    frames(1);
    EXPECT_EQ(grid.pageCount(), 1);
    EXPECT_EQ(grid.page(), 0);
    EXPECT_EQ(at(1), Vec2(-600, 260));
    EXPECT_EQ(at(23), Vec2(600, -260));
    EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace rubble::testing
