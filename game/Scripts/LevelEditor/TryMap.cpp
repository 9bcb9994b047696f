#include "Scripts/LevelEditor/TryMap.h"

#include "Scripts/LevelEditor/EditorNotice.h"
#include "Scripts/SceneLoader.h"
#include "engine/core/Engine.h"

namespace rubble {

bool TryMap::isEditorMap = false;

void TryMap::testMapInvoke() {
    isEditorMap = true;
    if (!saveEditedLevel(gameObject(), saveFailedNotice.get())) return;
    SceneLoader* loader = MySceneLoader ? MySceneLoader->getComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine().log().error("TryMap: no SceneLoader to open the test play with");
        return;
    }
    loader->loadLevel_TestEditor();
}

}  // namespace rubble
