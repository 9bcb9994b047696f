#include "Scripts/SceneLoader.h"

namespace rubble {

int32_t SceneLoader::levelToLoad = 0;

}  // namespace rubble
