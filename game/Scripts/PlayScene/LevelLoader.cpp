#include "Scripts/PlayScene/LevelLoader.h"

namespace rubble {

bool LevelLoader::playSaved = false;
std::optional<std::string> LevelLoader::levelFileName;

}  // namespace rubble
