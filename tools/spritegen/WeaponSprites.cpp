// The weapon preview pictures, one per entry of the weapon table.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>

#include "tools/spritegen/SpriteRecipe.h"
#include "tools/spritegen/Style.h"

namespace rubble::spritegen {
namespace {

using namespace shape;
const Vec2 kCentre{128.0f, 128.0f};

// Turns a point about the picture's centre by `angle` degrees clockwise, like shape::rotate turns shapes.
Vec2 turnPoint(Vec2 p, float angle) {
    const float a = angle * std::numbers::pi_v<float> / 180.0f;
    const Vec2 d = p - kCentre;
    // With y pointing down this matrix turns clockwise: at 90 degrees a point to the right of the
    // centre, offset (1, 0), moves to (0, 1), below it.
    return kCentre + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

// A steel ball; the three ball weapons differ only in size.
void drawBall(Canvas& c, float radius) {
    const Vec2 centre = kCentre + Vec2{0.0f, 4.0f};
    const Sdf ball = circle(centre, radius);
    style::object(c, ball, style::sphere(centre, radius, hex(0x7A8CA8)));
    style::gloss(c, ball, centre + Vec2{-0.3f, -0.45f} * radius, Vec2{0.5f, 0.3f} * radius, 0.75f);
}

// A round remote bomb with a cap, an antenna and a red blinking light, drawn at `scale` of the big one.
void drawBomb(Canvas& c, float scale) {
    const float s = scale;
    // Lowered to leave room for the cap and antenna. At scale 1 the ball is centred at y = 158 and
    // ends at 232, while the light reaches up to y = 15. Lengths carry the factor s so that the
    // parts stay joined at smaller scales.
    const Vec2 centre = kCentre + Vec2{0.0f, 30.0f * s};
    const float r = 74.0f * s;
    const Sdf ball = circle(centre, r);
    // The cap's centre is 4 * s above the ball's top edge and its half height is 12 * s, so its
    // lowest 8 * s overlaps the ball and leaves no gap.
    const Vec2 capCentre = centre - Vec2{0.0f, r + 4.0f * s};
    const Sdf cap = roundedBox(capCentre, Vec2{24.0f, 12.0f} * s, 5.0f * s);
    const Vec2 antennaTop = capCentre + Vec2{18.0f, -52.0f} * s;
    const Sdf antenna = capsule(capCentre - Vec2{0.0f, 8.0f * s}, antennaTop, 3.5f * s);
    const Sdf light = circle(antennaTop, 13.0f * s);

    // One shadow for the united silhouette, cast before any body, keeps the parts from shading
    // each other. The bodies then go back to front: the cap hides the antenna's foot and the ball
    // hides the cap's lower edge.
    style::dropShadow(c, unite({ball, cap, antenna, light}));
    style::body(c, antenna, paint::solid(hex(0x8C95A8)));
    style::body(c, cap, style::vertical(capCentre.y - 12.0f * s, capCentre.y + 12.0f * s, hex(0x6B7385)));
    style::body(c, ball, style::sphere(centre, r, hex(0x3A4157)));
    // Hazard band around the middle of the bomb.
    const Sdf band = intersect(ball, roundedBox(centre + Vec2{0.0f, 8.0f * s}, Vec2{r, 13.0f * s}, 0.0f));
    c.fill(band, paint::solid(hex(0xF5B921)));
    c.fill(intersect(band, stripes(45.0f, 22.0f * s, 10.0f * s)), paint::solid(hex(0x1E2233)));
    style::gloss(c, ball, centre + Vec2{-0.3f, -0.5f} * r, Vec2{0.45f, 0.25f} * r, 0.55f);
    // The blinking light and its glow.
    c.blur(light, hex(0xFF3B30, 0.55f), 18.0f * s);
    // Painted after the glow, which would otherwise tint the light's ink rim and ball shading.
    style::body(c, light, style::sphere(antennaTop, 13.0f * s, hex(0xFF3B30)));
    c.fill(circle(antennaTop + Vec2{-4.0f, -4.0f} * s, 4.0f * s), paint::solid(Color{1, 1, 1, 0.9f}));
}

void drawBouncingBall(Canvas& c) {
    const Vec2 centre{154.0f, 100.0f};
    const float r = 62.0f;
    // Speed lines trailing behind the ball, which flies up and to the right after its bounce.
    const Vec2 travel = glm::normalize(Vec2{1.0f, -1.1f}), across{-travel.y, travel.x};
    // The middle line starts 80 px from the ball's centre. The outer two start only 64 px back
    // along the path, but their 38 px sideways shift already puts them about 74 px away.
    for (int k = -1; k <= 1; ++k) {
        const Vec2 start = centre - travel * (r + (k == 0 ? 18.0f : 2.0f)) + across * (38.0f * float(k));
        const Sdf line = capsule(start, start - travel * (k == 0 ? 64.0f : 40.0f), 6.0f);
        style::body(c, line, paint::solid(Color{1, 1, 1, 1}));
    }
    // Impact marks where it hit the ground.
    const Vec2 bounce{44.0f, 224.0f};
    style::body(c, capsule(bounce + Vec2{-22.0f, 10.0f}, bounce + Vec2{40.0f, 10.0f}, 4.0f),
                paint::solid(hex(0x8C95A8)));
    for (float angle : {-150.0f, -90.0f, -30.0f}) {
        // turnPoint works on points about the picture's centre, so a unit step is added to the
        // centre, turned, and the centre taken off again. An angle of -90 gives (0, -1), straight
        // up.
        const Vec2 dir = turnPoint(kCentre + Vec2{1.0f, 0.0f}, angle) - kCentre;
        style::body(c, capsule(bounce + dir * 14.0f, bounce + dir * 30.0f, 5.0f),
                    paint::solid(hex(0xFFD21F)));
    }
    const Sdf ball = circle(centre, r);
    // The shadow and ball follow the speed lines, so they cover the line ends nearest to the ball.
    style::dropShadow(c, ball);
    style::body(c, ball, style::sphere(centre, r, hex(0xFF2E88)));
    // A bright stripe around the ball, bent to look round.
    const Sdf stripe = intersect(ball, outline(circle(centre + Vec2{-70.0f, 70.0f}, 105.0f), 20.0f));
    // The stripe uses the ball's own centre and radius for its shading, so its light and dark
    // sides match the ball's.
    c.fill(stripe, style::sphere(centre, r, hex(0xFFD21F)));
    style::gloss(c, ball, centre + Vec2{-18.0f, -28.0f}, Vec2{30.0f, 17.0f}, 0.8f);
}

void drawCapsule(Canvas& c) {
    const Vec2 a{78.0f, 178.0f}, b{178.0f, 78.0f};
    const Sdf pill = capsule(a, b, 46.0f);
    // The dividing line passes through the midpoint of a and b, which is the picture's centre, and
    // its normal runs along the pill. The two halves are therefore equal; moving a or b means
    // moving this line as well.
    const Sdf redHalf = intersect(pill, halfPlane(kCentre, Vec2{1.0f, -1.0f}));
    style::dropShadow(c, pill);
    style::body(c, pill, style::vertical(40.0f, 220.0f, hex(0xF2F4F8)));
    // The red is filled without ink because the whole pill already has its outline. Using the same
    // 40 to 220 ramp keeps the lighting continuous across the seam.
    c.fill(redHalf, style::vertical(40.0f, 220.0f, hex(0xE8412F)));
    // The seam between the halves.
    c.fill(intersect(pill, outline(halfPlane(kCentre, Vec2{1.0f, -1.0f}), 5.0f)), paint::solid(style::kInk));
    const Sdf shine = capsule(a + Vec2{-14.0f, -16.0f}, b + Vec2{-14.0f, -16.0f}, 9.0f);
    // Clipping to a pill 12 px smaller keeps the highlight away from the outline.
    c.fill(intersect(shine, grow(pill, -12.0f)), paint::solid(Color{1, 1, 1, 0.55f}));
}

void drawRocket(Canvas& c) {
    // Drawn pointing up, then turned so it flies towards the top right.
    constexpr float kTilt = 45.0f;
    // The design runs from y = 32 to 250; this shift puts its middle on the picture's centre.
    const Vec2 shift{9.0f, -9.0f};
    // Rotation comes first, then the shift, and the helper for points below must use the same
    // order or the window and gradients leave the hull. The design's middle, y = 141, is 13 px
    // below the centre; turned by 45 degrees that becomes about (-9, 9), which the shift cancels.
    const auto turn = [&](const Sdf& s) { return translate(rotate(s, kCentre, kTilt), shift); };
    const auto at = [&](Vec2 p) { return turnPoint(p, kTilt) + shift; };
    // The nose is the overlap of two circles, each reaching 28 px past the axis, so at y = 84 it
    // is as wide as the hull. The arcs meet at about y = 38, or 32 with the ink. The cut at y = 88
    // overlaps the hull's top edge, y = 82, by 6 px.
    const Sdf nose = intersect(intersect(circle({151.8f, 84.0f}, 51.8f), circle({104.2f, 84.0f}, 51.8f)),
                               halfPlane({128.0f, 88.0f}, {0.0f, 1.0f}));
    const Sdf hull = roundedBox({128.0f, 134.0f}, {28.0f, 52.0f}, 10.0f);
    const Sdf body = turn(unite(nose, hull));
    // The inner edges at x = 104 and 152 lie 4 px inside the hull, which is painted later and
    // hides them.
    const Sdf fins = turn(unite(polygon({{104, 138}, {72, 186}, {76, 198}, {104, 184}}),
                                polygon({{152, 138}, {184, 186}, {180, 198}, {152, 184}})));
    const Sdf nozzle = turn(polygon({{114, 186}, {142, 186}, {148, 200}, {108, 200}}));
    const Sdf flame =
        turn(smoothUnite(circle({128, 214}, 21), polygon({{110, 214}, {146, 214}, {128, 258}}), 8));
    const Sdf innerFlame =
        turn(smoothUnite(circle({128, 212}, 11), polygon({{119, 212}, {137, 212}, {128, 242}}), 5));
    // The body is already turned, so the cutting plane must be turned too before they are
    // intersected.
    const Sdf noseTip = intersect(body, turn(halfPlane({128, 82}, {0, 1})));
    const Vec2 windowCentre = at({128, 118});

    // The ramp's ends go through the same turn as the hull, so it runs across the hull's width.
    // The bright left side ends up facing the top left.
    const Paint hullShade =
        paint::linear(at({100, 130}), at({156, 130}),
                      {{0.0f, hex(0xFFFFFF)}, {0.4f, hex(0xE3E8F0)}, {1.0f, hex(0x9AA3B5)}});
    const Paint redShade = paint::linear(
        at({96, 130}), at({160, 130}), {{0.0f, hex(0xFF7A66)}, {0.5f, hex(0xE8412F)}, {1.0f, hex(0xA82518)}});

    // The flame is left out of the shadow because it gets an orange glow instead.
    style::dropShadow(c, unite({body, fins, nozzle}));
    c.blur(flame, hex(0xFF8A00, 0.7f), 20.0f);
    c.fill(flame, paint::radial(at({128, 206}), 46.0f, {{0.0f, hex(0xFFD23F)}, {1.0f, hex(0xFF4A1C)}}));
    c.fill(innerFlame, paint::solid(hex(0xFFF6C8)));
    // Fins, nozzle and body are painted in this order so that each later part covers the inked
    // joins beneath it.
    style::body(c, fins, redShade);
    style::body(c, nozzle, paint::solid(hex(0x5A6275)));
    style::body(c, body, hullShade);
    c.fill(noseTip, redShade);
    c.fill(intersect(body, outline(turn(halfPlane({128, 82}, {0, -1})), 5.0f)), paint::solid(style::kInk));
    c.fill(circle(windowCentre, 21.0f), paint::solid(style::kInk));
    c.fill(circle(windowCentre, 17.0f), paint::solid(hex(0xB8C0D0)));
    c.fill(circle(windowCentre, 12.0f), style::sphere(windowCentre, 12.0f, hex(0x3FA9F5)));
    // This offset is added after the turn, so the highlight stays at the top left of the picture
    // instead of tilting with the rocket.
    c.fill(circle(windowCentre + Vec2{-4.0f, -4.0f}, 4.0f), paint::solid(Color{1, 1, 1, 0.85f}));
}

// Radius of a flame layer by angle: pointed tongues all round, stretched upwards as the fire trails.
std::function<float(float)> flameRadius(float base, float tongue, float phase) {
    // Captures by value, since the returned function is called after these parameters are gone.
    return [=](float angle) {
        const float a = angle * std::numbers::pi_v<float> / 180.0f;
        // Runs from 1 straight up, at -90 degrees because y points down, to 0 for the whole lower
        // half.
        const float up = std::max(0.0f, -std::sin(a));
        // Peaks sharply at 1 wherever the sine is zero. The factor 3.5 gives seven tongues per
        // turn: a full turn only flips the sine's sign, which abs removes, so the outline closes
        // without a jump. A new factor must be a multiple of 0.5.
        const float tip = 1.0f - std::abs(std::sin(3.5f * a + phase));
        // For base 62, tongue 18 and phase 0 this gives about 101 px straight up but only 63 px
        // straight down.
        return base * (1.0f + 0.6f * up * up * up) + tongue * tip * tip * (0.5f + 0.8f * up);
    };
}

void drawFireball(Canvas& c) {
    const Vec2 centre{128.0f, 150.0f};
    // The three layers have different phases so their tongues do not line up, and each inner one
    // is centred 6 px lower, leaving more of the outer colours visible above.
    const Sdf outer = wobbly(centre, flameRadius(62.0f, 18.0f, 0.0f));
    const Sdf middle = wobbly(centre + Vec2{0.0f, 6.0f}, flameRadius(46.0f, 14.0f, 0.9f));
    const Sdf inner = wobbly(centre + Vec2{0.0f, 12.0f}, flameRadius(30.0f, 10.0f, 1.7f));
    c.blur(outer, hex(0xFF6A00, 0.55f), 26.0f);
    style::body(c, outer, paint::radial(centre, 110.0f, {{0.0f, hex(0xFF5A1F)}, {1.0f, hex(0xC81E12)}}));
    c.fill(middle, paint::radial(centre, 80.0f, {{0.0f, hex(0xFFB020)}, {1.0f, hex(0xFF7A10)}}));
    c.fill(inner, paint::radial(centre, 50.0f, {{0.0f, hex(0xFFF3B0)}, {1.0f, hex(0xFFD23F)}}));
    c.fill(circle(centre + Vec2{0.0f, 16.0f}, 16.0f), paint::solid(hex(0xFFFBE6)));
}

void drawShuriken(Canvas& c) {
    constexpr float kTurn = 15.0f;
    constexpr float kOuter = 108.0f, kInner = 30.0f;
    const Sdf blade = star(kCentre, 4, kOuter, kInner, kTurn);
    const Sdf hole = circle(kCentre, 13.0f);
    const Sdf starShape = subtract(blade, hole);
    style::object(c, starShape, paint::solid(hex(0x9AA5B8)));
    // Each blade has a lit and a shaded facet, split along its ridge.
    const auto pointAt = [&](float angle, float radius) {
        // Angle 0 is straight up and angles grow clockwise, so the four tips lie at 15, 105, 195
        // and 285 degrees.
        return turnPoint(kCentre + Vec2{0.0f, -radius}, angle);
    };
    for (int i = 0; i < 4; ++i) {
        const float a = kTurn + 90.0f * float(i);
        // The inner corners are halfway between neighbouring tips: the first blade's are at -30
        // and 60 degrees. These points must agree with the star built above, or the facets miss
        // its edges.
        const Vec2 tip = pointAt(a, kOuter), left = pointAt(a - 45.0f, kInner),
                   right = pointAt(a + 45.0f, kInner);
        const bool lit = i == 0 || i == 3;  // facing the light at the top left
        // Intersecting with the pierced star keeps the facets from filling the hole. Both facets
        // of a blade share the ridge from centre to tip.
        c.fill(intersect(starShape, polygon({kCentre, tip, left})),
               paint::solid(hex(lit ? 0xE6EBF2 : 0xB7C0CF)));
        c.fill(intersect(starShape, polygon({kCentre, right, tip})),
               paint::solid(hex(lit ? 0xB7C0CF : 0x6E7A90)));
    }
    c.fill(outline(circle(kCentre, 22.0f), 7.0f), paint::solid(hex(0x4A5468)));
    c.fill(outline(hole, 5.0f), paint::solid(style::kInk));
}

void drawEarthquake(Canvas& c) {
    // Two halves of ground torn apart along a zigzag crack; the right half has jumped up a little.
    const Sdf leftGround = translate(
        grow(polygon({{54, 132}, {116, 132}, {104, 156}, {124, 178}, {108, 200}, {118, 214}, {54, 214}}),
             8.0f),
        {-5.0f, 0.0f});
    // The crack edge repeats the left half's zigzag 26 px further right, for example (130, 156)
    // against (104, 156). A corner changed in one half needs the same change in the other.
    const Sdf rightGround = translate(
        grow(polygon({{142, 132}, {202, 132}, {202, 214}, {144, 214}, {134, 200}, {150, 178}, {130, 156}}),
             8.0f),
        {5.0f, -8.0f});
    const Sdf ground = unite(leftGround, rightGround);
    const Paint soil = paint::linear({0, 140}, {0, 224}, {{0.0f, hex(0xB0703A)}, {1.0f, hex(0x7A4522)}});
    style::dropShadow(c, ground);
    for (const Sdf& half : {leftGround, rightGround}) {
        style::body(c, half, soil);
        // The grass line stays at y = 146 for both halves. The left top edge is at y = 124 and the
        // raised right one at 116, so the right half shows 8 px more grass.
        c.fill(intersect(half, halfPlane({0, 146}, {0, 1})), paint::solid(hex(0x5DBB3F)));
        c.fill(intersect(half, outline(halfPlane({0, 146}, {0, 1}), 4.0f)), paint::solid(hex(0x3C8A2A)));
    }
    // Pebbles are not clipped to the ground, so their positions have to stay clear of the crack
    // and the outer edges.
    for (Vec2 pebble : {Vec2{72, 178}, Vec2{92, 198}, Vec2{180, 166}, Vec2{190, 192}, Vec2{160, 194}}) {
        c.fill(circle(pebble, 6.0f), paint::solid(hex(0x5E3419)));
    }
    // Shake marks on both sides and two stones thrown up from the crack.
    for (float r : {92.0f, 110.0f}) {
        style::body(c, arc({128, 168}, r, 162.0f, 198.0f, 8.0f), paint::solid(Color{1, 1, 1, 1}));
        style::body(c, arc({128, 168}, r, -18.0f, 18.0f, 8.0f), paint::solid(Color{1, 1, 1, 1}));
    }
    // United so that a single call casts one shadow for both stones before either body is painted.
    const Sdf stones = unite(grow(polygon({{100, 84}, {116, 78}, {120, 94}, {104, 100}}), 4.0f),
                             grow(polygon({{146, 60}, {158, 56}, {162, 70}, {150, 74}}), 3.0f));
    style::object(c, stones, paint::solid(hex(0x8C5A33)));
}

void drawPivot(Canvas& c) {
    constexpr float kTilt = -14.0f;
    const Vec2 joint{128.0f, 118.0f};
    const Sdf base = roundedBox({128, 222}, {86, 10}, 6.0f);
    // The tip starts 6 px below the joint and growing by 6 brings it up to the joint, where the
    // plank and bolt cover it.
    const Sdf support = grow(polygon({joint + Vec2{0, 6}, {88, 208}, {168, 208}}), 6.0f);
    const Sdf plank = roundedBox(joint, {108, 15}, 8.0f, kTilt);
    const Sdf bolt = circle(joint, 11.0f);
    style::dropShadow(c, unite({base, support, plank}));
    style::body(c, base, paint::solid(hex(0x5A6275)));
    style::body(c, support, style::vertical(110.0f, 214.0f, hex(0x4A90D9)));
    style::body(c, plank, style::vertical(100.0f, 140.0f, hex(0xD08A4A)));
    // Wood grain along the plank.
    for (float offset : {-5.0f, 6.0f}) {
        const Sdf grain = roundedBox(joint + Vec2{-30.0f, offset}, {50, 1.5f}, 1.5f);
        const Sdf grain2 = roundedBox(joint + Vec2{50.0f, -offset}, {36, 1.5f}, 1.5f);
        // The grain is laid out level and then turned about the joint by the plank's own tilt, so
        // it stays parallel to the plank.
        c.fill(rotate(unite(grain, grain2), joint, kTilt), paint::solid(hex(0xA0652E)));
    }
    style::body(c, bolt, style::sphere(joint, 11.0f, hex(0xB8C0D0)));
}

}  // namespace

// This order is also the order in which main draws the weapons and hands them to the contact
// sheet. Names must be unique, since two equal ones would lead to the same file path.
std::vector<SpriteRecipe> weaponRecipes() {
    return {
        {"smallBall", [](Canvas& c) { drawBall(c, 52.0f); }},
        {"mediumBall", [](Canvas& c) { drawBall(c, 76.0f); }},
        {"bigBall", [](Canvas& c) { drawBall(c, 100.0f); }},
        {"smallBomb", [](Canvas& c) { drawBomb(c, 0.62f); }},
        {"mediumBomb", [](Canvas& c) { drawBomb(c, 0.8f); }},
        {"bigBomb", [](Canvas& c) { drawBomb(c, 1.0f); }},
        {"bouncingBall", drawBouncingBall},
        {"capsule", drawCapsule},
        {"rocket", drawRocket},
        {"fireball", drawFireball},
        {"shuriken", drawShuriken},
        {"earthquake", drawEarthquake},
        {"pivot", drawPivot},
    };
}

}  // namespace rubble::spritegen
