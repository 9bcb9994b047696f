#pragma once
// Where the editor's parts sit on the screen, in reference pixels. The sheet of pages (piece, position,
// rotation) and the selection's tools in its place share one page rectangle: at the top left in landscape,
// beside a column of tabs, and just above the place button in portrait, under a row of tabs, within a
// thumb's reach. The tool block hangs from the top right in both orientations, the camera's joysticks
// stay in the bottom corners. Everything fits the large interface's 864 reference pixels across a
// portrait screen and down a landscape one.
#include "game/scenes/widgets/Widgets.h"

namespace rubble::editor_layout {

using widgets::Place;

inline constexpr float kMargin = 20;
inline constexpr float kPitch = 150;  // row to row: touch areas of 48 dp (144 here) never meet
// A page is a little narrower in landscape and ends above the middle of the screen, so that the build
// area's middle stays clear; its rows stretch.
inline constexpr Vec2 kPageSize{840, 520};
inline constexpr Vec2 kLandscapePageSize{780, 520};
inline constexpr Vec2 kLandscapeTab{150, 130};
inline constexpr Vec2 kPortraitTab{270, 130};
inline constexpr float kPortraitPlaceBottom = 310;  // above the joysticks' captions
inline constexpr float kPortraitPageBottom = 480;   // above the place button

inline constexpr Place kPageLandscape{
    {0, 1}, {0, 1}, {kMargin + kLandscapeTab.x + 10, -kMargin}, kLandscapePageSize};
inline constexpr Place kPagePortrait{{0.5f, 0}, {0.5f, 0}, {0, kPortraitPageBottom}, kPageSize};

// A row inside a page, `top` below the page's top edge.
inline Place pageRow(float left, float top, float width, float height) {
    return {{0, 1}, {0, 1}, {left, -top}, {width, height}};
}

// The tool block: two columns of buttons, `row` 0 at the top.
inline constexpr Vec2 kToolButton{230, 130};
inline constexpr Vec2 kToolBlock{2 * kToolButton.x + 10, 3 * kPitch + kToolButton.y};
inline Place toolCell(int column, int row) {
    return {{0, 1}, {0, 1}, {float(column) * (kToolButton.x + 10), -float(row) * kPitch}, kToolButton};
}

}  // namespace rubble::editor_layout
