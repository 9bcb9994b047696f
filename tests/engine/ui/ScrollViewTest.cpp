// The scroll view: a list taller than its window moves with a finger drag and the mouse wheel, stays
// inside its content, and hides (for drawing and presses alike) what lies outside its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {
namespace {

// A 600x400 window centred at (960, 540) onto ten rows of 100 with 20 between them (padding 10): 1100
// tall, so 700 can scroll. Each row holds a label at its left and a button at its right.
struct ListScene {
    static constexpr float kTop = 740, kBottom = 340;
    UiFixture f;
    ScrollView* view;
    GameObject* content;
    std::vector<GameObject*> rows;
    std::vector<int> clicks = std::vector<int>(10, 0);
    Button* below;  // a button under the list's lower edge, outside the window

    ListScene() {
        below = &f.widget<Button>("below", {960, 300}, {600, 60});
        view = &f.widget<ScrollView>("view", {960, 540}, {600, 400});
        content = &f.engine.createObject("content", &view->gameObject());
        content->addComponent<RectTransform>();
        auto& layout = content->addComponent<VerticalLayout>();
        layout.padding = 10;
        layout.spacing = 20;
        view->content = *content;
        for (int i = 0; i < 10; ++i) {
            GameObject& row = f.engine.createObject("row" + std::to_string(i), content);
            row.addComponent<RectTransform>().sizeDelta = {0, 100};
            row.addComponent<Image>();
            GameObject& label = f.engine.createObject("label", &row);
            label.addComponent<RectTransform>().place({0, 0.5f}, {0, 0.5f}, {10, 0}, {300, 80});
            label.addComponent<Text>("row").raycastTarget = false;
            GameObject& button = f.engine.createObject("button", &row);
            button.addComponent<RectTransform>().place({1, 0.5f}, {1, 0.5f}, {-10, 0}, {150, 80});
            button.addComponent<Button>().onClick.addListener([this, i] { ++clicks[std::size_t(i)]; });
            rows.push_back(&row);
        }
        f.frame();
    }
    // Screen centre of row i's button and of its label, as the list stands now.
    Vec2 buttonOf(int i) const {
        return rows[std::size_t(i)]->findChild("button")->getComponent<Button>()->screenRect().center();
    }
    Vec2 labelOf(int i) const {
        return rows[std::size_t(i)]->findChild("label")->getComponent<Text>()->screenRect().center();
    }
    void drag(Vec2 from, Vec2 to) {
        f.input->fingerDown(0, from.x, from.y);
        f.frame();
        f.input->fingerMove(0, (from.x + to.x) / 2, (from.y + to.y) / 2);
        f.frame();
        f.input->fingerMove(0, to.x, to.y);
        f.frame();
        f.input->fingerUp(0);
        f.frame();
    }
};

TEST(ScrollView, TheLayoutStacksRowsAndTheViewScrollsOverTheOverhangOnly) {
    ListScene s;
    EXPECT_FLOAT_EQ(s.view->maxOffset(), 800);
    EXPECT_FLOAT_EQ(s.rows[0]->getComponent<Image>()->screenRect().max.y, ListScene::kTop - 10);
    EXPECT_FLOAT_EQ(s.rows[1]->getComponent<Image>()->screenRect().max.y, ListScene::kTop - 130);
    s.view->setOffset(-50);
    EXPECT_EQ(s.view->offset(), 0);
    s.view->setOffset(5000);
    EXPECT_EQ(s.view->offset(), 800);
    EXPECT_FLOAT_EQ(s.rows[9]->getComponent<Image>()->screenRect().min.y, ListScene::kBottom + 10);
    EXPECT_NEAR(s.view->visibleStart() + s.view->visibleShare(), 1.0f, 1e-6f);
}

TEST(ScrollView, TheWheelOverTheListScrollsItAndElsewhereDoesNothing) {
    ListScene s;
    s.f.input->mouseMove(960, 540);
    s.f.input->mouseWheel(0, -2);  // towards the player: further down the list
    s.f.frame();
    EXPECT_FLOAT_EQ(s.view->offset(), 2 * s.view->wheelStep);
    s.f.input->mouseWheel(0, 10);
    s.f.frame();
    EXPECT_EQ(s.view->offset(), 0);
    s.f.input->mouseMove(100, 100);
    s.f.input->mouseWheel(0, -2);
    s.f.frame();
    EXPECT_EQ(s.view->offset(), 0);
}

TEST(ScrollView, AFingerDragMovesTheListWhetherItBeginsOnALabelOrOnAButton) {
    ListScene s;
    const Vec2 label = s.labelOf(1);
    s.drag(label, label + Vec2(0, 200));
    EXPECT_FLOAT_EQ(s.view->offset(), 200);
    // Begun on a button, the drag scrolls once past a small threshold and the button is not clicked.
    const Vec2 button = s.buttonOf(3);
    s.drag(button, button + Vec2(0, 150));
    EXPECT_FLOAT_EQ(s.view->offset(), 350);
    EXPECT_EQ(s.clicks[3], 0);
    // A tap that hardly moves still clicks.
    s.f.tap(s.buttonOf(3), s.buttonOf(3) + Vec2(0, 5));
    EXPECT_EQ(s.clicks[3], 1);
}

TEST(ScrollView, WhatLiesOutsideTheWindowIsNeitherDrawnNorPressed) {
    ListScene s;
    // Row 4's button sits below the window at the top of the list, over the free-standing button.
    const Vec2 hidden = s.buttonOf(4);
    ASSERT_LT(hidden.y, ListScene::kBottom);
    std::set<std::string> drawn;
    s.f.ui->forEachVisibleClipped([&](Widget& w, const Rect&, const Rect& clip) {
        drawn.insert(w.gameObject().path());
        if (w.gameObject().parent() && w.gameObject().parent()->parent() == s.content) {
            EXPECT_FLOAT_EQ(clip.min.y, ListScene::kBottom);
        }
    });
    EXPECT_TRUE(drawn.count("Canvas/view/content/row3/button"));  // partly in the window
    EXPECT_FALSE(drawn.count("Canvas/view/content/row4/button"));
    int belowClicks = 0;
    s.below->onClick.addListener([&] { ++belowClicks; });
    s.f.tap({hidden.x, 300});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(s.clicks[4], 0);
    // Scrolled into view, it takes the press.
    s.view->setOffset(400);
    s.f.tap(s.buttonOf(4));
    EXPECT_EQ(s.clicks[4], 1);
}

TEST(ScrollView, RemovingRowsClosesTheGapAndPullsTheOffsetBackInside) {
    ListScene s;
    s.view->setOffset(800);
    for (int i = 0; i < 6; ++i) s.f.engine.destroy(*s.rows[std::size_t(i)]);
    s.f.frame(2);
    // Four rows left: 10 + 4 * 100 + 3 * 20 + 10 = 480 tall, 80 more than the window.
    EXPECT_FLOAT_EQ(s.view->maxOffset(), 80);
    EXPECT_FLOAT_EQ(s.view->offset(), 80);
    EXPECT_FLOAT_EQ(s.rows[6]->getComponent<Image>()->screenRect().max.y, ListScene::kTop - 10 + 80);
}

// Showing whole rows, the list hides a row that its window's top or bottom edge cuts, for drawing and for
// presses alike, and shows the rest as before.
TEST(ScrollView, AListOfWholeRowsHidesARowThatItsEdgeCuts) {
    struct Case {
        float offset;
        std::set<int> shown;  // the rows whose buttons are drawn
        int cut;              // a row the window's edge cuts
    };
    const Case cases[] = {
        {0, {0, 1, 2}, 3},    // row 3 from 370 down to 270, across the bottom edge (340)
        {60, {1, 2}, 0},      // row 0 across the top edge, row 3 across the bottom one
        {130, {1, 2, 3}, 4},  // row 1's top on the window's, row 4 across the bottom edge
    };
    for (const Case& c : cases) {
        ListScene s;
        s.view->wholeRows = true;
        s.view->setOffset(c.offset);
        std::set<int> drawn;
        s.f.ui->forEachVisibleClipped([&](Widget& w, const Rect&, const Rect&) {
            for (int i = 0; i < 10; ++i)
                if (&w.gameObject() == s.rows[std::size_t(i)]->findChild("button")) drawn.insert(i);
        });
        EXPECT_EQ(drawn, c.shown) << "offset " << c.offset;
        // A press on what the window would show of the cut row reaches nothing of the list.
        const Rect button =
            s.rows[std::size_t(c.cut)]->findChild("button")->getComponent<Button>()->screenRect();
        const float y = std::clamp(button.center().y, ListScene::kBottom + 5, ListScene::kTop - 5);
        s.f.tap({button.center().x, y});
        EXPECT_EQ(s.clicks[std::size_t(c.cut)], 0) << "offset " << c.offset;
        s.f.tap(s.buttonOf(*c.shown.begin()));
        EXPECT_EQ(s.clicks[std::size_t(*c.shown.begin())], 1) << "offset " << c.offset;
    }
}

}  // namespace
}  // namespace rubble::test
