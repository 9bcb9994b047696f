#include "game/scenes/menus/MenuWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble::menu_widgets {

using namespace widgets;

GameObject& menuCanvas(Engine& engine) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& backdrop = engine.createObject("Backdrop", &canvas);
    backdrop.addComponent<RectTransform>().stretch();
    backdrop.addComponent<Image>("", kBackdropColor).raycastTarget = false;
    return canvas;
}

Text& title(Engine& engine, GameObject& canvas, const std::string& text) {
    Text& t = label(engine, canvas, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 130}}, text,
                    kMenuTitleSize, TextAlignment::MiddleCenter);
    portrait(t, {{0.5f, 1}, {0.5f, 1}, {0, -170}, {840, 130}});  // below the back button
    return t;
}

Button& backButton(Engine& engine, GameObject& canvas, SceneLoader& loader, const std::string& scene) {
    Button& back =
        captionButton(engine, canvas, "backButton", "Back", {{0, 1}, {0, 1}, {40, -40}, {300, 110}});
    onClick(back, loader, [scene](SceneLoader& l) { l.changeScene(scene); });
    return back;
}

}  // namespace rubble::menu_widgets
