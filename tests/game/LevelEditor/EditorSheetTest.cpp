// The editor's sheet: one page shown at a time under its tabs, the selection's tools in its place while
// select mode is on, and a phone turning mid-edit keeps the page, the pose being set and select mode.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelEditor/EditorSheet.h"
#include "tests/game/LevelEditor/EditorFixture.h"

namespace rubble {
namespace {

using testing::EditorFixture;

// Checks by object name which panels of the open editor are active after tab clicks, select mode
// toggles and changes of screen size. A frame runs after each click and each resize before the
// panels are read; turn bundles a resize with its frame. The second test carries state along:
// values set in landscape are compared after the turn to portrait, and the rectangle measured at
// the start is compared again after the turn back.
class EditorSheetTest : public EditorFixture {
  public:
    // A name that find does not return counts as not shown, so EXPECT_FALSE holds for an absent
    // panel as well as for an inactive one.
    bool shown(const char* name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    }
    void turn(int w, int h) {
        engine.setScreenSize(w, h);
        frames(1);
    }
};

TEST_F(EditorSheetTest, ATabShowsItsPageAloneAndSelectModeTakesTheSheetsPlace) {
    openEditor();
    EXPECT_TRUE(shown("PiecePanel"));
    EXPECT_FALSE(shown("PosePanel"));
    EXPECT_FALSE(shown("RotationPanel"));

    click("rotationTab");
    frames(1);
    EXPECT_FALSE(shown("PiecePanel"));
    EXPECT_TRUE(shown("RotationPanel"));

    click("ToggleSelect");
    frames(1);
    EXPECT_TRUE(shown("selectionBar"));
    for (const char* hidden : {"SheetTabs", "PiecePanel", "PosePanel", "RotationPanel"})
        EXPECT_FALSE(shown(hidden)) << hidden;

    click("ToggleSelect");
    frames(1);
    EXPECT_FALSE(shown("selectionBar"));
    EXPECT_TRUE(shown("SheetTabs"));
    EXPECT_TRUE(shown("RotationPanel")) << "leaving select mode brings back the page that was open";
}

TEST_F(EditorSheetTest, TurningThePhoneMidEditKeepsThePageThePoseAndSelectMode) {
    engine.setDpScale(3);
    engine.setScreenSize(2532, 1170);
    openEditor();
    slider("moveXSlider").setValue(3);
    field("heightInputField").setText("4");
    frames(1);
    const Vec3 before = previewPosition();
    const Rect landscape = RectTransform::screenRectOf(*engine.find("PosePanel"));

    turn(1170, 2532);
    EXPECT_TRUE(shown("PosePanel"));
    const Rect portrait = RectTransform::screenRectOf(*engine.find("PosePanel"));
    // Screen y grows upward: the page's top edge must lie below 1266 of 2532 here, and above
    // 1111.5 of 1170 in landscape.
    EXPECT_LT(portrait.max.y, 2532 / 2) << "in portrait the page sits in the lower half, under the thumb";
    EXPECT_GT(landscape.max.y, 1170 * 0.95f) << "in landscape it hangs from the top";
    EXPECT_FLOAT_EQ(slider("moveXSlider").value(), 3);
    EXPECT_EQ(field("heightInputField").text(), "4");
    EXPECT_EQ(previewPosition(), before);

    click("ToggleSelect");
    frames(1);
    turn(2532, 1170);
    EXPECT_TRUE(shown("selectionBar"));
    EXPECT_FALSE(shown("PosePanel"));
    const Rect bar = RectTransform::screenRectOf(*engine.find("selectionBar"));
    // Select mode was switched on in portrait, so this match shows that the turn lays the bar out
    // again.
    EXPECT_EQ(bar.min, landscape.min) << "the selection's tools take the page's rectangle";
    EXPECT_EQ(bar.max, landscape.max);
}

}  // namespace
}  // namespace rubble
