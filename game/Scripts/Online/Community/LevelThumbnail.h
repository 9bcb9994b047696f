#pragma once
// The picture of a level standing that travels with its upload: every piece drawn in its material's colour,
// lit by the sun, on the play scene's ground under a sky, seen from a fixed direction by a camera that frames
// the level's bounding box. Drawn on the CPU, so that it comes out the same in the desktop and the browser
// build and in a headless run, with nothing read back from the graphics card.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace rubble {

class Resources;

struct ThumbnailImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom
};

// The colours the picture is dressed in.
struct ThumbnailLook {
    Color skyTop{0.18f, 0.42f, 0.82f, 1};
    Color skyHorizon{0.70f, 0.83f, 0.95f, 1};
    Color skyGround{0.36f, 0.34f, 0.30f, 1};  // below the horizon, beyond the ground
    Color ground{0.36f, 0.52f, 0.28f, 1};     // the play scene's ground
};

// One piece as the picture draws it: a built-in mesh at a world pose and size.
struct ThumbnailPiece {
    MeshKind mesh = MeshKind::Box;
    Vec3 position{0, 0, 0};
    Quat rotation = identityQuat();
    Vec3 scale{1, 1, 1};
    Color color{1, 1, 1, 1};
};

namespace thumbnail {

// The picture's size: within the server's 256 x 256, about the size a community row shows it.
inline constexpr int kWidth = 192;
inline constexpr int kHeight = 144;

// The pieces of a level file's text, their meshes and colours from the piece templates and materials in the
// store; lines the game cannot place are left out, as the play scene leaves them out.
std::vector<ThumbnailPiece> levelPieces(Resources& store, std::string_view levelText);

// The level drawn; an empty picture when there are no pieces.
ThumbnailImage render(const std::vector<ThumbnailPiece>& pieces, const ThumbnailLook& look,
                      int width = kWidth, int height = kHeight);

}  // namespace thumbnail
}  // namespace rubble
