#pragma once
// Names in the resource store that components load by and templates register under. They live here, below
// both, so that a component needs nothing of the templates that build what it loads.
#include <string_view>

namespace rubble {

// The piece templates "CubesPrefabs/<name>" and their materials "CubesMaterials/<name>".
inline constexpr std::string_view kPieceFolder = "CubesPrefabs";
inline constexpr std::string_view kPieceMaterialFolder = "CubesMaterials";

// The flame that every piece clones when it starts.
inline constexpr const char* kFlameTemplatePath = "Particles/fire";

// Effects left in the world on their own (OneShotEffect); sizes are for a scale of 1.
inline constexpr const char* kExplosionEffectPath = "Effects/explosion";  // scale: the blast's radius
inline constexpr const char* kPuffEffectPath = "Effects/puff";            // scale: the piece's size

}  // namespace rubble
