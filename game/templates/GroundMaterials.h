#pragma once
// The eleven grounds a player can choose, as materials "Grounds/<name>" in the resource store, in the
// order of the ground setting (0 to 10). Each reads apart from the others and from the pieces' materials.
#include <array>

namespace rubble {

class Engine;

inline constexpr const char* kGroundMaterialFolder = "Grounds";
inline constexpr std::array<const char*, 11> kGroundNames = {"Meadow", "Sand",        "Concrete", "Asphalt",
                                                             "Clay",   "Ice",         "Snow",     "Dark soil",
                                                             "Moss",   "Steel plate", "Lava rock"};

void registerGroundMaterials(Engine& engine);

}  // namespace rubble
