#pragma once
// The look that every screen shares: text sizes and the colours of text, panels, backdrops and veils.
// A screen takes these instead of numbers of its own, so that one change here restyles all of them.
#include "engine/math/Math.h"

namespace rubble::widgets {

// Sizes are reference pixels: on the smallest phone one is a third of a dp, so a control that a finger
// takes needs kTouchSize across (48 dp), body text kFontSize (14 dp) and detail text kDetailSize (12 dp).
inline constexpr float kTouchSize = 144;
inline constexpr float kFontSize = 42;       // labels, captions and rows
inline constexpr float kDetailSize = 38;     // counters, hints and second lines
inline constexpr float kTitleSize = 56;      // a panel's heading
inline constexpr float kMenuTitleSize = 96;  // a menu's title across the top

inline constexpr Color kTextColor{1, 1, 1, 1};
inline constexpr Color kCaptionColor{0.12f, 0.12f, 0.14f, 1};     // dark text on a button's light face
inline constexpr Color kPlaceholderColor{0.55f, 0.57f, 0.6f, 1};  // an empty text box's hint
inline constexpr Color kDetailColor{0.8f, 0.83f, 0.88f, 1};       // a list row's second line
inline constexpr Color kValueColor{1, 0.85f, 0.4f, 1};            // a value or status to be noticed

inline constexpr Color kPanelColor{0.08f, 0.08f, 0.1f, 0.78f};  // over the world, which shows through
inline constexpr Color kBackdropColor{0.11f, 0.13f, 0.17f, 1};  // behind a menu
inline constexpr Color kRowColor{1, 1, 1, 0.13f};               // a list row, lighter than its list
inline constexpr Color kThumbnailPlaceholderColor{0.3f, 0.34f, 0.4f, 1};  // a picture not (yet) there
inline constexpr Color kLoadingColor{0.05f, 0.06f, 0.08f, 0.94f};         // the loading screen
inline constexpr Color kVeilColor{0, 0, 0, 0.55f};                        // under a dialog
inline constexpr Color kMenuShadeColor{0, 0, 0, 0.45f};                   // under a menu over the world
inline constexpr Color kSolidPanelColor{0.08f, 0.08f, 0.1f, 0.95f};  // a panel that hides what is behind it
inline constexpr Color kDialogColor{0.13f, 0.14f, 0.17f, 1};         // a dialog's face
inline constexpr Color kWarningColor{0.55f, 0.1f, 0.08f, 0.92f};     // a panel that reports a failure
inline constexpr Color kLabelBandColor{0, 0, 0, 0.55f};              // under a caption on a picture
inline constexpr Color kToastBandColor{0, 0, 0, 0.75f};              // under a short message
inline constexpr Color kBadgeColor{0.85f, 0.62f, 0.1f, 0.95f};       // a badge on a picture ("AD")
inline constexpr Color kAlertTextColor{1, 0, 0, 1};                  // a refusal or failure in words
inline constexpr Color kHintColor{1, 0.85f, 0.55f, 1};               // a hint over the world
inline constexpr Color kIdleTabColor{0.62f, 0.64f, 0.68f, 1};        // a tab whose page is not shown

}  // namespace rubble::widgets
