/*
 * Lays the pictures out eight to a row on an opaque checkered sheet and saves it as an RGB PNG.
 * The backdrop is filled first, because each picture is then averaged in 2x2 blocks and composited
 * over whatever the sheet already holds.
 */
#include "tools/spritegen/ContactSheet.h"

#include <cstdint>

#include <stb_image_write.h>

namespace rubble::spritegen {

bool writeContactSheet(const std::vector<Canvas>& pictures, const std::string& path) {
    if (pictures.empty()) return false;
    constexpr int kColumns = 8;
    // The first picture sets the cell size for all, so the others must be at least twice the cell
    // on each side.
    const int cell = pictures.front().size() / 2;
    // Rounds up: 9 pictures give (9 + 7) / 8 = 2 rows.
    const int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * cell, height = rows * cell;
    std::vector<std::uint8_t> sheet(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alternate light and dark cells so both white and dark pictures can be judged.
            const bool dark = ((x / cell) + (y / cell)) % 2 == 1;
            for (int k = 0; k < 3; ++k) sheet[(std::size_t(y) * width + x) * 3 + k] = dark ? 0x4A : 0x9A;
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].size();
        const std::vector<std::uint8_t> rgba = pictures[i].toRgba8();
        const int left = int(i % kColumns) * cell, top = int(i / kColumns) * cell;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (int sy = 0; sy < 2; ++sy) {
                    for (int sx = 0; sx < 2; ++sx) {
                        const std::size_t at = (std::size_t(2 * y + sy) * size + std::size_t(2 * x + sx)) * 4;
                        const float a = rgba[at + 3] / 255.0f;
                        // Weights colour by alpha so transparent pixels add none. Two opaque white
                        // and two clear pixels sum to 510; a quarter of that is 127.5, and half
                        // the light backdrop's 154 is added, storing 204.
                        for (int k = 0; k < 3; ++k) sum[k] += rgba[at + k] * a;
                        sum[3] += a;
                    }
                }
                std::uint8_t* out = &sheet[(std::size_t(top + y) * width + std::size_t(left + x)) * 3];
                const float alpha = sum[3] / 4.0f;
                for (int k = 0; k < 3; ++k) out[k] = std::uint8_t(sum[k] / 4.0f + out[k] * (1.0f - alpha));
            }
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, sheet.data(), width * 3) != 0;
}

}  // namespace rubble::spritegen
