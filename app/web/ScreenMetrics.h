#pragma once
// The page's screen as the browser reports it: the device pixel ratio (drawable pixels per
// CSS pixel, which in the browser is the interface's pixels per dp) and the safe area's insets (a notch, a
// rounded corner, the home bar) in drawable pixels. The page measures them (screen.js, Module.rubbleScreen)
// and they change on rotation, so they are asked for when needed rather than kept.
namespace rubble {

struct ScreenMetrics {
    float pixelRatio = 1;
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

ScreenMetrics pageScreenMetrics();

}  // namespace rubble
