#pragma once
// Effects left in the world on their own (OneShotEffect): what an explosion leaves behind, and the puff
// of a piece that a bouncing ball knocks out of play. Sizes are for a scale of 1; the spawner scales them.

namespace rubble {

class Engine;

inline constexpr const char* kExplosionEffectPath = "Effects/explosion";  // scale: the blast's radius
inline constexpr const char* kPuffEffectPath = "Effects/puff";            // scale: the piece's size

void registerEffectTemplates(Engine& engine);

}  // namespace rubble
