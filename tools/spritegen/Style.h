// The look every picture shares: dark ink outlines, soft drop shadows, light from the top left, glossy
// highlights.
#pragma once

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/Color.h"
#include "tools/spritegen/Paint.h"
#include "tools/spritegen/Sdf.h"

namespace rubble::spritegen::style {

inline const Color kInk = hex(0x1E2233);
inline constexpr float kOutline = 6.0f;

// A soft shadow below and to the right of the silhouette.
void dropShadow(Canvas& canvas, const Sdf& silhouette);
// The shape with its ink outline.
void body(Canvas& canvas, const Sdf& shape, const Paint& paint);
// A single-part object: its shadow, then its body.
void object(Canvas& canvas, const Sdf& shape, const Paint& paint);
// A white highlight that fades from the top of an ellipse downwards, kept inside `clip`.
void gloss(Canvas& canvas, const Sdf& clip, Vec2 centre, Vec2 radii, float strength = 0.6f);
// A ball shading: bright spot at the top left, darker rim at the bottom right.
Paint sphere(Vec2 centre, float radius, Color base);
// Lighter at the top, darker at the bottom.
Paint vertical(float top, float bottom, Color base);

}  // namespace rubble::spritegen::style
