/*
 * Makes the scene loader and, in a second step, hooks the pause menu's restart and quit buttons to
 * it. The build step leaves the loader's object in `objects` for the wire step to find, so it must
 * run first, and the buttons must exist before wiring.
 */
#include "game/scenes/play/SceneLoaderPart.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

void buildSceneLoaderPart(Engine& engine, PlaySceneObjects& objects) {
    objects.sceneLoader = widgets::buildSceneLoader(engine).gameObject();
}

void wireSceneLoaderPart(Engine& engine, PlaySceneObjects& objects) {
    SceneLoader* loader = objects.sceneLoader ? objects.sceneLoader->getComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine.log().error("The play scene's restart and quit need its scene loader");
        return;
    }
    struct Binding {
        const ObjectRef& button;
        void (SceneLoader::*operation)();
    };
    for (const Binding& b : {Binding{objects.reloadButton, &SceneLoader::reload},
                             Binding{objects.quitLevelButton, &SceneLoader::quitLevel}}) {
        Button* button = b.button ? b.button->getComponent<Button>() : nullptr;
        // A missing button is skipped without an error and the other one is still bound.
        if (!button) continue;
        // Reached only when there is a loader for the button to call.
        button->setInteractable(true);
        widgets::onClick(*button, *loader, [operation = b.operation](SceneLoader& l) { (l.*operation)(); });
    }
}

}  // namespace rubble
