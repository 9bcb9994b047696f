/*
 * Paints the shared look in layers: a blurred shadow, then an ink copy grown by the outline width,
 * then the shape on top, which leaves an ink rim outside it. The shadow is grown equally to match
 * the inked silhouette. The paint helpers return the colour ramps for such fills.
 */
#include "tools/spritegen/Style.h"

namespace rubble::spritegen::style {

void dropShadow(Canvas& canvas, const Sdf& silhouette) {
    canvas.blur(shape::grow(silhouette, kOutline), Color{0.0f, 0.0f, 0.0f, 0.35f}, 9.0f, {3.0f, 7.0f});
}

void body(Canvas& canvas, const Sdf& shape, const Paint& paint) {
    canvas.fill(shape::grow(shape, kOutline), paint::solid(kInk));
    canvas.fill(shape, paint);
}

void object(Canvas& canvas, const Sdf& shape, const Paint& paint) {
    dropShadow(canvas, shape);
    body(canvas, shape, paint);
}

void gloss(Canvas& canvas, const Sdf& clip, Vec2 centre, Vec2 radii, float strength) {
    const Paint fade = paint::linear(centre - Vec2{0.0f, radii.y}, centre + Vec2{0.0f, radii.y},
                                     {{0.0f, Color{1, 1, 1, strength}}, {1.0f, Color{1, 1, 1, 0}}});
    canvas.fill(shape::intersect(shape::ellipse(centre, radii), clip), fade);
}

Paint sphere(Vec2 centre, float radius, Color base) {
    const Vec2 light = centre + Vec2{-0.35f, -0.4f} * radius;
    // The light sits about 0.53 radii off centre, so the far rim is 1.53 radii away and gets
    // nearly the darkest stop.
    return paint::radial(light, radius * 1.6f,
                         {{0.0f, shade(base, 0.55f)}, {0.45f, base}, {1.0f, shade(base, -0.55f)}});
}

Paint vertical(float top, float bottom, Color base) {
    return paint::linear({0.0f, top}, {0.0f, bottom},
                         {{0.0f, shade(base, 0.3f)}, {1.0f, shade(base, -0.25f)}});
}

}  // namespace rubble::spritegen::style
