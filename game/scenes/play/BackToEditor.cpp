/*
 * Makes the button that leaves the play scene for the level editor, in two steps that share
 * PlaySceneObjects. The build step places the button and stores it there; the wire step picks it
 * up, adds the component that governs its visibility and binds the click. Wiring therefore has to
 * follow building, and does nothing when no button was stored.
 */
#include "game/scenes/play/BackToEditor.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/Scripts/LevelEditor/EnableBackToEditorButton.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

constexpr float kButtonSize = 150;
constexpr float kMargin = 20;
constexpr int kRow = 3;  // under undo, detonate and extinguish

}  // namespace

void buildBackToEditorButton(Engine& engine, PlaySceneObjects& objects) {
    GameObject* parent = objects.playInterface ? objects.playInterface.get() : objects.canvas.get();
    if (!parent) {
        engine.log().warning("The back-to-editor button needs the play interface; it is left out");
        return;
    }
    // Three rows of 150 plus a margin of 20 lie above: -20 - 3 * 170 gives -530 from the top edge.
    const float y = -kMargin - float(kRow) * (kButtonSize + kMargin);
    Button& button = widgets::pictureButton(engine, *parent, "backToEditorButton", "backToEditor",
                                            {{1, 1}, {1, 1}, {-kMargin, y}, {kButtonSize, kButtonSize}});
    objects.backToEditorButton = button.gameObject();
}

void wireBackToEditorButton(Engine& engine, PlaySceneObjects& objects) {
    GameObject* o = objects.backToEditorButton.get();
    if (!o) return;
    o->addComponent<EnableBackToEditorButton>();  // hides the button unless the level is an editor test
    // Without a loader the button keeps its visibility component but gets no click action.
    SceneLoader* loader = objects.sceneLoader ? objects.sceneLoader->getComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine.log().error("The back-to-editor button needs the play scene's scene loader");
        return;
    }
    widgets::onClick(*o->getComponent<Button>(), *loader,
                     [](SceneLoader& l) { l.changeScene("LevelEditor"); });
}

}  // namespace rubble
