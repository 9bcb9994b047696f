/*
 * Composites shapes into a square float picture and turns the result into bytes. Filling and
 * blurring both sample a distance function at pixel centres, turn the distance into coverage and
 * hand it to one blending step. Pixels stay premultiplied through blending and downsampling; alpha
 * is divided out only when bytes are produced, so layers must be painted back to front before
 * that.
 */
#include "tools/spritegen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace rubble::spritegen {

Canvas::Canvas(int size) : size_(size), pixels_(std::size_t(size) * std::size_t(size), glm::vec4{0.0f}) {}

// Does not check x and y; the callers' loops keep them within the picture.
void Canvas::blend(int x, int y, Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    glm::vec4& dst = pixels_[std::size_t(y) * std::size_t(size_) + std::size_t(x)];
    const glm::vec4 src{color.r * a, color.g * a, color.b * a, a};
    // What is already there shows through by the share the new layer leaves: at a = 0.25 it keeps
    // three quarters of its colour and alpha.
    dst = src + dst * (1.0f - a);
}

void Canvas::fill(const Sdf& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // A pixel centre exactly on the outline gets 0.5; half a pixel inside gives 1 and half
            // a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f) blend(x, y, paint(p), coverage * opacity);
        }
    }
}

void Canvas::blur(const Sdf& shape, Color color, float softness, Vec2 offset) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Sampling at p minus the offset makes the shape appear moved by plus the offset.
            const Vec2 p = Vec2{float(x) + 0.5f, float(y) + 0.5f} - offset;
            // Smoothstep from full inside the shape to nothing `softness` pixels outside it.
            const float t = std::clamp(1.0f - shape(p) / softness, 0.0f, 1.0f);
            const float coverage = t * t * (3.0f - 2.0f * t);
            if (coverage > 0.0f) blend(x, y, color, coverage);
        }
    }
}

Canvas Canvas::downsampled(int size) const {
    Canvas out(size);
    const float scale = float(size_) / float(size);  // source pixels per output pixel
    // Output column (or row) `o` covers the source span [o * scale, (o + 1) * scale).
    const auto first = [scale](int o) { return int(float(o) * scale); };
    // The min stops a rounding excess in the last span from reading past the source edge.
    const auto end = [this, scale](int o) { return std::min(size_, int(std::ceil(float(o + 1) * scale))); };
    // Length shared by output cell o and source pixel s along one axis. Going from 5 pixels to 2,
    // scale is 2.5, so output 0 takes source pixels 0 and 1 whole and half of pixel 2.
    const auto overlap = [scale](int o, int s) {
        const float lo = std::max(float(o) * scale, float(s));
        const float hi = std::min(float(o + 1) * scale, float(s + 1));
        return std::max(0.0f, hi - lo);
    };
    for (int oy = 0; oy < size; ++oy) {
        for (int ox = 0; ox < size; ++ox) {
            // Premultiplied colours average without dark fringes at the edges.
            glm::vec4 sum{0.0f};
            for (int sy = first(oy); sy < end(oy); ++sy) {
                for (int sx = first(ox); sx < end(ox); ++sx) {
                    const glm::vec4& p = pixels_[std::size_t(sy) * std::size_t(size_) + std::size_t(sx)];
                    sum += p * (overlap(oy, sy) * overlap(ox, sx));
                }
            }
            // The weights add up to the covered area, scale squared, so this division yields the
            // mean.
            out.pixels_[std::size_t(oy) * std::size_t(size) + std::size_t(ox)] = sum / (scale * scale);
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    const auto toByte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const glm::vec4& p : pixels_) {
        const float a = p.a;
        // Fully transparent pixels store black so the file compresses well and never shows stray colour.
        const float inverse = a > 1e-6f ? 1.0f / a : 0.0f;
        bytes.push_back(toByte(p.r * inverse));
        bytes.push_back(toByte(p.g * inverse));
        bytes.push_back(toByte(p.b * inverse));
        bytes.push_back(toByte(a));
    }
    return bytes;
}

}  // namespace rubble::spritegen
