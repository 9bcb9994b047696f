// Straight (not premultiplied) RGBA colours in [0, 1] and the helpers the recipes use to mix them.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace rubble::spritegen {

using Color = glm::vec4;

// A colour from 0xRRGGBB, the way designers write them.
inline Color hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

inline Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Moves a colour towards white (amount > 0) or black (amount < 0), keeping its alpha.
inline Color shade(Color c, float amount) {
    const float target = amount > 0 ? 1.0f : 0.0f;
    const float t = amount > 0 ? amount : -amount;
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

}  // namespace rubble::spritegen
