#pragma once
// The wreck's light goals on the play screen: the counter of the share knocked out and its stars, the star
// that pops when one is earned, and the result card once the wreck has settled.
#include <cstdint>

#include "game/scenes/play/PlaySceneObjects.h"

namespace rubble {

class Engine;

// After the scene loader's part, whose restart the card offers.
// `nextBuiltInLevel` is what the card's Next opens after a built-in level (0: none).
void buildWreckGoals(Engine& engine, PlaySceneObjects& objects, int32_t nextBuiltInLevel);

}  // namespace rubble
