// A square RGBA picture that shapes are painted onto, composited "over" with anti-aliased edges.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "tools/spritegen/Paint.h"
#include "tools/spritegen/Sdf.h"

namespace rubble::spritegen {

// Holds premultiplied colours so that stacked translucent layers blend correctly.
class Canvas {
  public:
    explicit Canvas(int size);

    int size() const { return size_; }

    // Paints the inside of the shape; edges get one pixel of coverage ramp.
    void fill(const Sdf& shape, const Paint& paint, float opacity = 1.0f);
    // Paints a blurred copy of the shape: soft drop shadows (dark) and glows (bright).
    void blur(const Sdf& shape, Color color, float softness, Vec2 offset = {0.0f, 0.0f});

    // The picture averaged down to `size` pixels a side, each output pixel the mean of the area it covers.
    Canvas downsampled(int size) const;

    // Straight-alpha 8-bit RGBA rows, top row first, ready for a PNG writer.
    std::vector<std::uint8_t> toRgba8() const;

  private:
    void blend(int x, int y, Color color, float coverage);

    int size_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

}  // namespace rubble::spritegen
