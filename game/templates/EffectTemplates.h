#pragma once
// Effects left in the world on their own (OneShotEffect): what an explosion leaves behind, and the puff
// of a piece that a bouncing ball knocks out of play. Sizes are for a scale of 1; the spawner scales them.

#include "game/ResourceNames.h"

namespace rubble {

class Engine;

void registerEffectTemplates(Engine& engine);

}  // namespace rubble
