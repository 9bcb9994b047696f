// Anchored layout on the 1920x1080 reference, scaled to screens of other sizes and shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {
namespace {

void expectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

TEST(Layout, ACornerWidgetStaysInItsCornerOnEveryScreen) {
    // Screens: the reference itself, a smaller one of the same shape, and a wider phone.
    struct Screen {
        int w, h;
        float scale;
    };
    const std::vector<Screen> screens = {{1920, 1080, 1}, {1280, 720, 2.0f / 3.0f}, {2400, 1080, 1}};
    // A 200x100 widget 20 reference pixels in from each corner, anchored and pivoted on that corner.
    const std::vector<Vec2> corners = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Screen& screen : screens) {
        for (Vec2 corner : corners) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " corner " +
                         std::to_string(int(corner.x)) + "," + std::to_string(int(corner.y)));
            UiFixture f(screen.w, screen.h);
            GameObject& o = f.engine.createObject("corner", f.canvas);
            const Vec2 inward = Vec2(1, 1) - 2.0f * corner;  // towards the middle of the screen
            RectTransform& rt =
                o.addComponent<RectTransform>().place(corner, corner, 20.0f * inward, {200, 100});
            const Vec2 screenCorner = corner * Vec2(float(screen.w), float(screen.h));
            const Vec2 near = screenCorner + 20.0f * screen.scale * inward;
            const Vec2 far = near + Vec2(200, 100) * screen.scale * inward;
            expectRect(rt.screenRect(), glm::min(near, far), glm::max(near, far));
        }
    }
}

TEST(Layout, StretchedChildrenFollowTheParentAndScaleAboutThePivot) {
    UiFixture f(1280, 720);  // scale 2/3
    GameObject& panel = f.engine.createObject("panel", f.canvas);
    RectTransform& panelRt = panel.addComponent<RectTransform>().stretch(30);
    expectRect(panelRt.screenRect(), {20, 20}, {1260, 700});

    GameObject& half = f.engine.createObject("half", &panel);
    RectTransform& halfRt = half.addComponent<RectTransform>();
    halfRt.anchorMin = {0.5f, 0};
    halfRt.anchorMax = {1, 1};
    halfRt.sizeDelta = {0, 0};
    expectRect(halfRt.screenRect(), {640, 20}, {1260, 700});

    half.transform().setLocalScale({0.5f, 0.5f, 1});  // about its centre (950, 360)
    expectRect(halfRt.screenRect(), {795, 190}, {1105, 530});
    panel.transform().setLocalScale({0, 0, 0});
    EXPECT_TRUE(halfRt.screenRect().empty());
}

TEST(Layout, AButtonOnAWideScreenTakesTheTapWhereItIsDrawn) {
    UiFixture f(2400, 1080);
    GameObject& o = f.engine.createObject("arrowRight", f.canvas);
    o.addComponent<RectTransform>().place({1, 0.5f}, {1, 0.5f}, {-50, 0}, {100, 100});
    int clicks = 0;
    o.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    f.tap({2300, 540});
    f.tap({1820, 540});  // where it would sit on the reference width
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rubble::test
