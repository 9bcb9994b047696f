#include "Scripts/LevelEditor/TryMap.h"

namespace rubble {

bool TryMap::isEditorMap = false;

}  // namespace rubble
