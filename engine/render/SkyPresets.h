#pragma once
// The game's ready-made sky box materials: procedural gradient skies the window draws behind everything.
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace rubble {

enum class SkyPreset {
    ClearDay,
    Sunset,
    Dusk,
    StarryNight,
    Overcast,
    Dawn,
    Desert,
    AlienGreen,
    Stormy,
    Arctic
};

inline constexpr int kSkyPresetCount = 10;

// Sky colours of a "Skybox" material, beyond "_SkyTop", "_SkyHorizon", "_Ground" and "_Sun" (whose
// alpha is the sun's strength): stars (alpha: how many) and clouds (colour; alpha: how much of the sky).
inline constexpr const char* kSkyStars = "_Stars";
inline constexpr const char* kSkyClouds = "_Clouds";

std::shared_ptr<Material> makeSkyMaterial(SkyPreset preset);
// Every preset, in the order of the enumeration.
std::vector<std::shared_ptr<Material>> makeAllSkyMaterials();

}  // namespace rubble
