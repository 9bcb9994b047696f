// The UI icons of the play scene, its menus and the editor hand-off.
#include <cmath>

#include "tools/spritegen/Arrows.h"
#include "tools/spritegen/SpriteRecipe.h"
#include "tools/spritegen/Style.h"

namespace rubble::spritegen {
namespace {

using namespace shape;
const Vec2 kCentre{128.0f, 128.0f};

// A glyph in one colour: shadow, outline, top-lit fill and a soft gloss over its upper part.
void drawGlyph(Canvas& c, const Sdf& glyph, Color color, float top = 40.0f, float bottom = 216.0f) {
    // The gradient runs from top to bottom, so callers pass the glyph's own vertical extent to use
    // its full range.
    style::object(c, glyph, style::vertical(top, bottom, color));
    // The gloss gets a copy of the glyph shrunk by 5 px, which keeps it off the edge. Its height
    // follows the glyph: the defaults give 0.3 * 176 = 52.8.
    style::gloss(c, grow(glyph, -5.0f), {128.0f, top + 10.0f}, {120.0f, 0.3f * (bottom - top)}, 0.45f);
}

void drawArrow(Canvas& c, bool pointsLeft) {
    // The arrow spans x 42 to 214, which is symmetric about 128, so the mirrored one fills exactly
    // the same area.
    const Sdf arrow = pointsLeft ? mirrorX(blockArrowRight(), 128.0f) : blockArrowRight();
    drawGlyph(c, arrow, hex(0xFFB627), 48.0f, 208.0f);
}

void drawUndo(Canvas& c) {
    // The head sits at the start angle, -90, which is the top of the arc. Pointing backwards there
    // means pointing left, while the tail sweeps clockwise round to the lower left.
    drawGlyph(c, curvedArrow({140, 138}, 62.0f, -90.0f, 125.0f, 30.0f, false), hex(0x3D8BFD));
}

void drawRestart(Canvas& c) {
    // The arc covers 275 degrees and leaves an 85 degree gap at the top, with the head at the
    // upper left pointing up and right into it.
    drawGlyph(c, curvedArrow({128, 136}, 70.0f, -40.0f, 235.0f, 28.0f, true), hex(0xFF9500));
}

void drawDetonate(Canvas& c) {
    const Sdf base = roundedBox({128, 184}, {96, 32}, 18.0f);
    const Sdf collar = roundedBox({128, 166}, {72, 12}, 6.0f);
    const Vec2 domeCentre{128, 150};
    // The half plane's normal points down, so only the part of the circle above y = 166 remains.
    const Sdf dome = intersect(circle(domeCentre, 62.0f), halfPlane({128, 166}, {0, 1}));
    // One shadow for the union goes down before any part, so it lies beneath them all.
    style::dropShadow(c, unite({base, collar, dome}));
    style::body(c, base, style::vertical(152, 216, hex(0x4A5468)));
    const Sdf band = roundedBox({128, 196}, {82, 11}, 4.0f);
    c.fill(band, paint::solid(hex(0xF5B921)));
    // Intersecting with the band confines the endless stripes to it.
    c.fill(intersect(band, stripes(45.0f, 22.0f, 10.0f)), paint::solid(style::kInk));
    style::body(c, dome, style::sphere(domeCentre, 62.0f, hex(0xF0362A)));
    // Painted after the dome because the collar, y 154 to 178, hides the dome's flat cut at 166.
    style::body(c, collar, style::vertical(154, 178, hex(0xB8C0D0)));
    style::gloss(c, dome, domeCentre + Vec2{-12, -38}, {36, 16}, 0.75f);
}

void drawExtinguish(Canvas& c) {
    // A water drop: a circle joined to the apex by its two tangent lines.
    const Vec2 centre{128, 152}, apex{128, 32};
    constexpr float kRadius = 66.0f;
    const float distance = centre.y - apex.y;
    // Offsets from the centre to the tangent points. With radius 66 and distance 120, up is 4356 /
    // 120 = 36.3 and across is about 55.1, and both points lie on the circle. The apex must stay
    // outside the circle, or the root has no real value.
    const float across = kRadius * std::sqrt(1.0f - (kRadius / distance) * (kRadius / distance));
    const float up = kRadius * kRadius / distance;
    const Sdf drop = unite(circle(centre, kRadius),
                           polygon({apex, centre + Vec2{across, -up}, centre, centre + Vec2{-across, -up}}));
    style::object(c, drop, style::sphere(centre, kRadius, hex(0x2FA8FF)));
    c.fill(arc(centre, 42.0f, 195.0f, 240.0f, 12.0f), paint::solid(Color{1, 1, 1, 0.8f}));
    // This dot is about 42 px from the centre, so it continues the curve of the highlight arc
    // above.
    c.fill(circle(centre + Vec2{-40, 12}, 6.0f), paint::solid(Color{1, 1, 1, 0.8f}));
}

void drawMenu(Canvas& c) {
    const Sdf bars = unite(roundedBox({94, 128}, {22, 72}, 12.0f), roundedBox({162, 128}, {22, 72}, 12.0f));
    // 56 and 200 are the top and bottom of the bars, 128 minus and plus 72.
    drawGlyph(c, bars, hex(0xF2F4F8), 56, 200);
}

void drawResume(Canvas& c) {
    // The triangle spans y 62 to 194; growing it by 12 gives the 50 to 206 used for the gradient.
    drawGlyph(c, grow(polygon({{94, 62}, {94, 194}, {194, 128}}), 12.0f), hex(0x34C759), 50, 206);
}

void drawSettings(Canvas& c) {
    std::vector<Sdf> parts{circle(kCentre, 66.0f)};
    for (int i = 0; i < 8; ++i) {
        // The tooth is modelled once at the top and turned in 45 degree steps. It reaches from 56
        // to 100 px from the centre, so it overlaps the 66 px disc and leaves no gap.
        parts.push_back(rotate(roundedBox({128, 50}, {17, 22}, 5.0f), kCentre, 45.0f * float(i)));
    }
    // The hole is cut after the union so that it goes through everything joined so far.
    const Sdf gear = subtract(unite(std::move(parts)), circle(kCentre, 26.0f));
    style::object(c, gear, style::sphere(kCentre, 96.0f, hex(0x8E9AAF)));
    c.fill(outline(circle(kCentre, 44.0f), 5.0f), paint::solid(hex(0x6E7A90)));
    style::gloss(c, gear, {110, 70}, {60, 26}, 0.45f);
}

void drawBulldozer(Canvas& c) {
    const Sdf track = capsule({58, 194}, {164, 194}, 26.0f);
    const Sdf chassis = roundedBox({112, 152}, {70, 22}, 10.0f);
    const Sdf cab = roundedBox({88, 106}, {36, 32}, 10.0f);
    const Sdf exhaust = roundedBox({150, 112}, {6, 22}, 3.0f);
    const Sdf arm = capsule({170, 160}, {206, 176}, 8.0f);
    const Sdf blade = grow(polygon({{204, 112}, {226, 120}, {230, 214}, {200, 220}}), 4.0f);
    style::dropShadow(c, unite({track, chassis, cab, exhaust, arm, blade}));
    // Parts are painted from back to front: the blade covers the end of the arm, and the chassis,
    // painted late, covers the lower ends of the exhaust and cab and the near end of the arm.
    style::body(c, exhaust, paint::solid(hex(0x5A6275)));
    style::body(c, arm, paint::solid(hex(0x6E7A90)));
    style::body(c, blade, paint::linear({200, 0}, {232, 0}, {{0.0f, hex(0xD5DBE5)}, {1.0f, hex(0x7E899C)}}));
    style::body(c, track, paint::solid(hex(0x2E3446)));
    // Wheels sit at both ends and the middle of the track's axis; their 15 px radius leaves 11 px
    // of track around them.
    for (float x : {58.0f, 111.0f, 164.0f}) {
        c.fill(circle({x, 194}, 15.0f), style::sphere({x, 194}, 15.0f, hex(0x9AA5B8)));
        c.fill(circle({x, 194}, 5.0f), paint::solid(style::kInk));
    }
    const Color yellow = hex(0xFFC400);
    style::body(c, cab, style::vertical(74, 140, yellow));
    style::body(c, chassis, style::vertical(130, 174, yellow));
    // The dark box is 5 px larger on each side than the glass painted over it, which leaves a
    // window frame.
    c.fill(roundedBox({94, 102}, {22, 20}, 6.0f), paint::solid(style::kInk));
    c.fill(roundedBox({94, 102}, {17, 15}, 4.0f),
           paint::linear({80, 88}, {108, 116}, {{0.0f, hex(0xCDEBFF)}, {1.0f, hex(0x5DB4F0)}}));
}

void drawQuit(Canvas& c) {
    const Sdf frame = roundedBox({100, 128}, {58, 94}, 10.0f);
    const Sdf doorway = roundedBox({100, 134}, {42, 80}, 5.0f);
    // The free edge at x = 94 is shorter than the hinge edge at x = 62, 138 px against 156, which
    // makes the door look swung open.
    const Sdf door = grow(polygon({{62, 56}, {94, 70}, {94, 208}, {62, 212}}), 3.0f);
    const Sdf arrow = grow(
        polygon({{116, 116}, {176, 116}, {176, 84}, {226, 128}, {176, 172}, {176, 140}, {116, 140}}), 6.0f);
    style::dropShadow(c, unite(frame, arrow));
    style::body(c, frame, style::vertical(34, 222, hex(0x8A5530)));
    c.fill(doorway, paint::solid(hex(0x1A1D2A)));
    style::body(c, door, paint::linear({60, 0}, {98, 0}, {{0.0f, hex(0xE0A866)}, {1.0f, hex(0xB07038)}}));
    c.fill(circle({86, 140}, 5.0f), paint::solid(hex(0xFFD23F)));
    // Painted last so the arrow passes over both the doorway and the frame's right side.
    drawGlyph(c, arrow, hex(0xFF3B30), 84, 172);
}

void drawBackToEditor(Canvas& c) {
    // A pencil, drawn lying left-pointing and then turned so it writes towards the bottom left.
    constexpr float kTilt = -45.0f;
    const Vec2 pivot{141, 128};
    const Vec2 shift = kCentre - pivot;
    // Turns about the pivot first and then moves the pivot onto the picture centre. Every part
    // must go through this same function to stay aligned; the coordinates below describe the
    // untilted pencil, which spans x 44 to 240.
    const auto turn = [&](const Sdf& s) { return translate(rotate(s, pivot, kTilt), shift); };
    const Sdf cone = turn(polygon({{44, 128}, {88, 104}, {88, 152}}));
    // Shares the cone's tip and nearly its slope: 18 px along, the cone is about 9.8 px to each
    // side and the lead 10.
    const Sdf lead = turn(polygon({{44, 128}, {62, 118}, {62, 138}}));
    const Sdf shaft = turn(roundedBox({142, 128}, {56, 24}, 3.0f));
    const Sdf ferrule = turn(roundedBox({206, 128}, {10, 25}, 3.0f));
    const Sdf eraser = turn(roundedBox({226, 128}, {14, 24}, 9.0f));
    style::dropShadow(c, unite({cone, shaft, ferrule, eraser}));
    style::body(c, eraser, paint::solid(hex(0xFF8FA3)));
    style::body(c, ferrule, paint::solid(hex(0xB8C0D0)));
    style::body(c, cone, paint::solid(hex(0xF3D3A0)));
    c.fill(lead, paint::solid(hex(0x3A4157)));
    // Neighbouring parts overlap by 2 to 4 px. The shaft comes after the cone and ferrule, so its
    // ends cover those joints.
    style::body(c, shaft, paint::solid(hex(0xFFC43D)));
    // Facet stripes along the pencil.
    c.fill(turn(roundedBox({142, 116}, {56, 5}, 0.0f)), paint::solid(hex(0xFFE08A)));
    c.fill(turn(roundedBox({142, 140}, {56, 5}, 0.0f)), paint::solid(hex(0xE09A1A)));
}

void drawAutoMove(Canvas& c, bool lit) {
    const auto chevron = [](float x) {
        // Both strokes share the point (x + 52, 128), and their round ends merge into a smooth
        // elbow.
        return unite(capsule({x, 66}, {x + 52, 128}, 19.0f), capsule({x + 52, 128}, {x, 190}, 19.0f));
    };
    const Sdf glyph = unite(chevron(66.0f), chevron(126.0f));
    // The glow fades out 28 px beyond the glyph and must be painted first, or it would tint the
    // glyph itself.
    if (lit) c.blur(glyph, hex(0x34E07A, 0.6f), 28.0f);
    drawGlyph(c, glyph, lit ? hex(0x34D26A) : hex(0x8A93A6), 48, 208);
}

void drawCamera(Canvas& c) {
    const Sdf bodyShape = roundedBox({128, 146}, {98, 62}, 22.0f);
    const Sdf top = roundedBox({96, 84}, {34, 16}, 8.0f);
    const Sdf shutter = roundedBox({184, 84}, {17, 9}, 4.0f);
    const Vec2 lens{128, 148};
    style::dropShadow(c, unite({bodyShape, top, shutter}));
    style::body(c, shutter, paint::solid(hex(0xF0362A)));
    style::body(c, top, style::vertical(68, 100, hex(0x4A5468)));
    // The body starts at y = 84, the centre line of the top and shutter, so painting it after them
    // hides their lower halves.
    style::body(c, bodyShape, style::vertical(84, 208, hex(0x4A5468)));
    // As wide as the body with square ends; this fits because y 132 to 160 lies between the
    // rounded corners.
    c.fill(roundedBox({128, 146}, {98, 14}, 0.0f), paint::solid(hex(0x2E3446)));
    // Each smaller disc covers the middle of the one before. Radii 52, 46, 34 and 28 leave 6 px
    // dark rings around the metal and around the glass.
    c.fill(circle(lens, 52.0f), paint::solid(style::kInk));
    c.fill(circle(lens, 46.0f), style::sphere(lens, 46.0f, hex(0xB8C0D0)));
    c.fill(circle(lens, 34.0f), paint::solid(style::kInk));
    c.fill(circle(lens, 28.0f), style::sphere(lens, 28.0f, hex(0x2F7FD8)));
    c.fill(circle(lens + Vec2{-9, -9}, 7.0f), paint::solid(Color{1, 1, 1, 0.85f}));
    c.fill(roundedBox({196, 118}, {10, 7}, 3.0f), paint::solid(hex(0xFFF3B0)));
}

}  // namespace

// The online registration's result: a white tick on a green disc, or a white cross on a red one.
void drawRegisterResult(Canvas& c, bool success) {
    constexpr float kRadius = 96.0f;
    style::object(c, circle(kCentre, kRadius),
                  style::sphere(kCentre, kRadius, hex(success ? 0x34C759 : 0xFF3B30)));
    // The tick's strokes meet at (112, 164); the cross's diagonals meet at the picture centre.
    const Sdf mark = success
                         ? unite(capsule({80, 132}, {112, 164}, 14.0f), capsule({112, 164}, {176, 96}, 14.0f))
                         : unite(capsule({92, 92}, {164, 164}, 14.0f), capsule({164, 92}, {92, 164}, 14.0f));
    c.fill(mark, paint::solid(Color{1, 1, 1, 1}));
    style::gloss(c, circle(kCentre, kRadius - 6.0f), kCentre + Vec2{-20, -56}, {52, 22}, 0.5f);
}

// Drawings with a flag are wrapped in lambdas that fix it, so each pair of states shares one
// drawing function.
std::vector<SpriteRecipe> iconRecipes() {
    return {
        {"arrowLeft", [](Canvas& c) { drawArrow(c, true); }},
        {"arrowRight", [](Canvas& c) { drawArrow(c, false); }},
        {"undo", drawUndo},
        {"detonate", drawDetonate},
        {"extinguish", drawExtinguish},
        {"menu", drawMenu},
        {"resume", drawResume},
        {"settings", drawSettings},
        {"bulldozer", drawBulldozer},
        {"restart", drawRestart},
        {"quit", drawQuit},
        {"backToEditor", drawBackToEditor},
        {"autoMoveOn", [](Canvas& c) { drawAutoMove(c, true); }},
        {"autoMoveOff", [](Canvas& c) { drawAutoMove(c, false); }},
        {"camera", drawCamera},
        {"registerSuccess", [](Canvas& c) { drawRegisterResult(c, true); }},
        {"registerFail", [](Canvas& c) { drawRegisterResult(c, false); }},
    };
}

}  // namespace rubble::spritegen
