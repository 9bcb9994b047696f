/*
 * Handles the test button: marks the level as the editor's, saves it, at once or through the
 * confirmation, and has the SceneLoader open it only if the save succeeded.
 */
#include "game/Scripts/LevelEditor/TryMap.h"

#include "engine/core/Engine.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/SaveConfirmation.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

bool TryMap::isEditorMap = false;

void TryMap::testMapInvoke() {
    isEditorMap = true;
    // A late answer from the confirmation does nothing if this component is gone by then.
    Ref<TryMap> self(this);
    auto saveAndPlay = [self] {
        if (self) self->saveAndPlay();
    };
    if (SaveConfirmation* ask = confirmation.get())
        ask->confirmThen(saveAndPlay);
    else
        saveAndPlay();
}

void TryMap::saveAndPlay() {
    if (!saveEditedLevel(gameObject(), saveFailedNotice.get())) return;
    SceneLoader* loader = MySceneLoader ? MySceneLoader->getComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine().log().error("TryMap: no SceneLoader to open the test play with");
        return;
    }
    loader->loadLevel_TestEditor();
}

}  // namespace rubble
