/*
 * Supplies the parts that menu scenes share: a canvas with a tinted backdrop, a title, a back
 * button and the wreck summary band. menuCanvas comes first, since the others attach to the canvas
 * they are given.
 */
#include "game/scenes/menus/MenuWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/PlayScene/Goals/WreckSummaryNotice.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble::menu_widgets {

using namespace widgets;

GameObject& menuCanvas(Engine& engine) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& backdrop = engine.createObject("Backdrop", &canvas);
    backdrop.addComponent<RectTransform>().stretch();
    // The backdrop covers the whole canvas, so it must not take touches meant for the world or
    // widgets.
    backdrop.addComponent<Image>("", kBackdropColor).raycastTarget = false;
    return canvas;
}

Text& title(Engine& engine, GameObject& canvas, const std::string& text) {
    Text& t = label(engine, canvas, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 130}}, text,
                    kMenuTitleSize, TextAlignment::MiddleCenter);
    // The back button reaches down to 40 + 110 = 150, so the title at 170 clears it by 20.
    portrait(t, {{0.5f, 1}, {0.5f, 1}, {0, -170}, {840, 130}});  // below the back button
    return t;
}

Button& backButton(Engine& engine, GameObject& canvas, SceneLoader& loader, const std::string& scene) {
    Button& back =
        captionButton(engine, canvas, "backButton", "Back", {{0, 1}, {0, 1}, {40, -40}, {300, 110}});
    // The scene name is captured by copy, because the caller's string may be gone by the time of
    // the click.
    onClick(back, loader, [scene](SceneLoader& l) { l.changeScene(scene); });
    return back;
}

void wreckSummaryNotice(Engine& engine, GameObject& canvas) {
    GameObject& notice =
        uiObject(engine, canvas, "wreckSummary", {{0.5f, 0}, {0.5f, 0}, {0, 170}, {820, 150}});
    notice.addComponent<Image>("panelBackground", kToastBandColor).raycastTarget = false;
    Text& text = label(engine, notice, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {780, 140}}, "",
                       kFontSize, TextAlignment::MiddleCenter);
    text.color = kValueColor;
    text.raycastTarget = false;
    // The text starts empty; the component is given the label to work with.
    notice.addComponent<WreckSummaryNotice>().text = &text;
}

}  // namespace rubble::menu_widgets
