#pragma once
// The game's ready-made sky box materials: procedural gradient skies the window draws behind everything.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SkyMaterialKeys.h"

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

std::shared_ptr<Material> makeSkyMaterial(SkyPreset preset);
// Every preset, in the order of the enumeration.
std::vector<std::shared_ptr<Material>> makeAllSkyMaterials();

}  // namespace rubble
