/*
 * Sets the button's object active or inactive once, from TryMap::isEditorMap as Start finds it.
 */
#include "game/Scripts/LevelEditor/EnableBackToEditorButton.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelEditor/TryMap.h"

namespace rubble {

void EnableBackToEditorButton::Start() {
    gameObject().setActive(TryMap::isEditorMap);
}

}  // namespace rubble
