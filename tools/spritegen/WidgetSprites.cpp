// The building blocks of widgets: button and panel backgrounds, joystick, slider and toggle parts.
// Backgrounds and tracks are white or light grey so the painter can tint them.
#include "tools/spritegen/SpriteRecipe.h"
#include "tools/spritegen/Style.h"

namespace rubble::spritegen {
namespace {

using namespace shape;
const Vec2 kCentre{128.0f, 128.0f};

// A soft shadow lighter than the icons' own, for widget parts that sit flat on the screen.
void softShadow(Canvas& c, const Sdf& s) {
    c.blur(s, Color{0, 0, 0, 0.28f}, 8.0f, {0.0f, 5.0f});
}

void drawButtonBackground(Canvas& c) {
    const Sdf panel = roundedBox({128, 124}, {114, 110}, 44.0f);
    softShadow(c, panel);
    c.fill(panel, paint::linear({0, 14}, {0, 234}, {{0.0f, hex(0xFFFFFF)}, {1.0f, hex(0xE6E6E6)}}));
    c.fill(intersect(panel, outline(panel, 8.0f)), paint::solid(hex(0xCCCCCC)));
    style::gloss(c, grow(panel, -8.0f), {128, 40}, {100, 40}, 0.7f);
}

void drawPanelBackground(Canvas& c) {
    const Sdf panel = roundedBox(kCentre, {122, 122}, 36.0f);
    c.fill(panel, paint::solid(Color{1, 1, 1, 0.78f}));
    c.fill(intersect(panel, outline(panel, 8.0f)), paint::solid(Color{1, 1, 1, 0.95f}));
}

void drawJoystickRing(Canvas& c) {
    const Sdf ring = outline(circle(kCentre, 104.0f), 14.0f);
    softShadow(c, ring);
    c.fill(circle(kCentre, 98.0f), paint::solid(Color{1, 1, 1, 0.2f}));
    c.fill(ring, paint::solid(Color{1, 1, 1, 0.92f}));
    // A small chevron at each of the four directions.
    for (int i = 0; i < 4; ++i) {
        const Sdf chevron = grow(polygon({{128, 42}, {144, 60}, {112, 60}}), 3.0f);
        c.fill(rotate(chevron, kCentre, 90.0f * float(i)), paint::solid(Color{1, 1, 1, 0.8f}));
    }
}

void drawJoystickKnob(Canvas& c) {
    const Sdf knob = circle(kCentre, 72.0f);
    softShadow(c, knob);
    c.fill(knob, style::sphere(kCentre, 72.0f, hex(0xE3E7EE)));
    c.fill(outline(circle(kCentre, 70.0f), 4.0f), paint::solid(hex(0xAEB5C2)));
    c.fill(outline(circle(kCentre, 40.0f), 6.0f), paint::solid(Color{0.6f, 0.64f, 0.7f, 0.6f}));
    style::gloss(c, knob, {110, 90}, {40, 22}, 0.7f);
}

void drawSliderTrack(Canvas& c) {
    const Sdf track = capsule({30, 128}, {226, 128}, 16.0f);
    c.fill(grow(track, 3.0f), paint::solid(hex(0xB4B4B4)));
    // Darker at the top so the groove looks pressed into the screen.
    c.fill(track, paint::linear({0, 112}, {0, 144}, {{0.0f, hex(0xCCCCCC)}, {1.0f, hex(0xF5F5F5)}}));
}

void drawSliderHandle(Canvas& c) {
    const Sdf handle = circle(kCentre, 58.0f);
    style::object(c, handle, style::sphere(kCentre, 58.0f, hex(0xECEFF4)));
    for (float x : {112.0f, 128.0f, 144.0f}) {
        c.fill(roundedBox({x, 128}, {3, 20}, 3.0f), paint::solid(hex(0x9AA3B5)));
    }
    style::gloss(c, handle, {114, 94}, {32, 16}, 0.7f);
}

void drawToggle(Canvas& c, bool on) {
    const Sdf track = capsule({76, 128}, {180, 128}, 52.0f);
    const Vec2 knobCentre{on ? 180.0f : 76.0f, 128.0f};
    const Sdf knob = circle(knobCentre, 40.0f);
    style::dropShadow(c, track);
    style::body(c, track, style::vertical(76, 180, on ? hex(0x34C759) : hex(0xAEB5C2)));
    c.blur(knob, Color{0, 0, 0, 0.3f}, 6.0f, {0.0f, 4.0f});
    c.fill(knob, style::sphere(knobCentre, 40.0f, hex(0xF4F6F9)));
    c.fill(outline(knob, 3.0f), paint::solid(Color{0.12f, 0.13f, 0.2f, 0.35f}));
}

}  // namespace

std::vector<SpriteRecipe> widgetRecipes() {
    return {
        {"buttonBackground", drawButtonBackground},
        {"panelBackground", drawPanelBackground},
        {"joystickRing", drawJoystickRing},
        {"joystickKnob", drawJoystickKnob},
        {"sliderTrack", drawSliderTrack},
        {"sliderHandle", drawSliderHandle},
        {"toggleOn", [](Canvas& c) { drawToggle(c, true); }},
        {"toggleOff", [](Canvas& c) { drawToggle(c, false); }},
    };
}

}  // namespace rubble::spritegen
