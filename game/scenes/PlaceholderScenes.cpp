// Places the main menu leads to whose screens are not built yet: each shows its title and the way back.
#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/menus/MenuWidgets.h"

namespace rubble {

namespace {

void buildPlaceholder(Engine& engine, const char* heading) {
    GameObject& canvas = menu_widgets::menuCanvas(engine);
    menu_widgets::title(engine, canvas, heading);
    menu_widgets::backButton(engine, canvas, menu_widgets::buildSceneLoader(engine));
}

}  // namespace

void registerPlaceholderScenes(SceneManager& scenes) {
    struct Place {
        const char* scene;
        const char* heading;
    };
    static constexpr Place places[] = {
        {"SettingsMenu", "Settings"},
    };
    for (const Place& p : places)
        scenes.registerScene(p.scene,
                             [heading = p.heading](Engine& engine) { buildPlaceholder(engine, heading); });
}

}  // namespace rubble
