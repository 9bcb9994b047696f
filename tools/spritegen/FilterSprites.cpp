// The level menu's filter button: which set of levels it shows, the ad-gated ones (a gold star on a
// tile) or the free ones (a grid of green tiles).
#include "tools/spritegen/SpriteRecipe.h"
#include "tools/spritegen/Style.h"

namespace rubble::spritegen {
namespace {

using namespace shape;

void drawTile(Canvas& c, Color color) {
    const Sdf tile = roundedBox({128, 128}, {96, 96}, 28.0f);
    style::object(c, tile, style::vertical(32, 224, color));
}

void drawAdLevels(Canvas& c) {
    drawTile(c, hex(0x3A3F55));
    const Sdf s = star({128, 134}, 5, 74.0f, 32.0f);
    style::object(c, s, style::vertical(60, 200, hex(0xF5B921)));
    style::gloss(c, grow(s, -4.0f), {128, 84}, {60, 26}, 0.5f);
}

void drawFreeLevels(Canvas& c) {
    drawTile(c, hex(0x3A3F55));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const Sdf cell =
                roundedBox({92 + 72.0f * float(column), 92 + 72.0f * float(row)}, {28, 28}, 8.0f);
            style::body(c, cell, style::vertical(60, 200, hex(0x34C759)));
        }
}

}  // namespace

std::vector<SpriteRecipe> filterRecipes() {
    return {
        {"filterAdLevels", drawAdLevels},
        {"filterFreeLevels", drawFreeLevels},
    };
}

}  // namespace rubble::spritegen
