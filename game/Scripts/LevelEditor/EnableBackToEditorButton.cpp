#include "Scripts/LevelEditor/EnableBackToEditorButton.h"

#include "Scripts/LevelEditor/TryMap.h"
#include "engine/core/GameObject.h"

namespace rubble {

void EnableBackToEditorButton::Start() {
    gameObject().setActive(TryMap::isEditorMap);
}

}  // namespace rubble
