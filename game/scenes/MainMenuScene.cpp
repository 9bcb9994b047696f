#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/MainMenu/Deco.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

namespace {

using namespace widgets;
using namespace menu_widgets;

}  // namespace

// Pads the number to two digits: 3 gives "deco/deco03" and 20 gives "deco/deco20".
std::string decoPicture(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "deco/deco%02d", k);
    return name;
}

// The main menu: the way to the levels, the editor, the settings and the online account, beside a
// preview of the game that changes every second.
void buildMainMenu(Engine& engine) {
    GameObject& canvas = menuCanvas(engine);
    title(engine, canvas, "Rubble");
    SceneLoader& loader = buildSceneLoader(engine);

    // Landscape: the preview on the left, the buttons on the right. Portrait: the preview under the title
    // and the buttons stacked below it, where a thumb reaches.
    GameObject& frame = panel(engine, canvas, "PreviewFrame", {{0, 0.5f}, {0, 0.5f}, {90, -40}, {1040, 600}});
    portrait(frame, {{0.5f, 1}, {0.5f, 1}, {0, -330}, {820, 476}});
    GameObject& preview =
        uiObject(engine, frame, "imPreview", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 560}});
    portrait(preview, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {780, 440}});
    preview.addComponent<Image>(decoPicture(1)).raycastTarget = false;
    Deco& deco = engine.createObject("Deco").addComponent<Deco>();
    for (int k = 1; k <= Deco::kPictureCount; ++k) deco.setPicture(k, decoPicture(k));
    deco.imPreview = preview;

    struct Entry {
        const char* name;
        const char* caption;
        void (*operation)(SceneLoader&);
    };
    static constexpr Entry entries[] = {
        {"playButton", "Play", [](SceneLoader& l) { l.changeScene("LevelMenu"); }},
        {"editorButton", "Level editor", [](SceneLoader& l) { l.loadEditor(); }},
        {"settingsButton", "Settings", [](SceneLoader& l) { l.changeScene("SettingsMenu"); }},
        {"onlineButton", "Online", [](SceneLoader& l) { l.changeScene("OnlineMenu"); }},
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const float y = 210 - float(i) * 160;
        Button& b = captionButton(engine, canvas, entries[i].name, entries[i].caption,
                                  {{1, 0.5f}, {1, 0.5f}, {-120, y - 40}, {560, 150}});
        portrait(b, {{0.5f, 0}, {0.5f, 0}, {0, 90 + float(std::size(entries) - 1 - i) * 200}, {800, 160}});
        onClick(b, loader, entries[i].operation);
    }
}

}  // namespace rubble
