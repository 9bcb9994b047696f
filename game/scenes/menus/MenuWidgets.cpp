#include "scenes/menus/MenuWidgets.h"

#include "Scripts/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"

namespace rubble::menu_widgets {

using namespace play_widgets;

namespace {

constexpr int kLoadingSortOrder = 100;  // the loading panel lies over every canvas of the scene

}  // namespace

GameObject& menuCanvas(Engine& engine) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& backdrop = engine.createObject("Backdrop", &canvas);
    backdrop.addComponent<RectTransform>().stretch();
    backdrop.addComponent<Image>("", kBackdropColor).raycastTarget = false;
    return canvas;
}

Text& title(Engine& engine, GameObject& canvas, const std::string& text) {
    return label(engine, canvas, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 130}}, text, kMenuTitleSize,
                 TextAlignment::MiddleCenter);
}

SceneLoader& buildSceneLoader(Engine& engine) {
    GameObject& canvas = engine.createObject("LoadingCanvas");
    canvas.addComponent<Canvas>().sortOrder = kLoadingSortOrder;

    // Covers the screen, so that nothing of the scene under it takes a touch while the next one loads.
    GameObject& screen = engine.createObject("LoadingScreen", &canvas);
    screen.addComponent<RectTransform>().stretch();
    screen.addComponent<Image>("", Color(0.05f, 0.06f, 0.08f, 0.94f));
    label(engine, screen, "LoadingTitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {1000, 120}}, "Loading",
          kMenuTitleSize, TextAlignment::MiddleCenter);
    Slider& bar = slider(engine, screen, "loadingBar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1100, 70}}, 0,
                         1, false, 0);
    bar.raycastTarget = false;  // it shows progress; a finger cannot move it

    SceneLoader& loader = engine.createObject("SceneLoader").addComponent<SceneLoader>();
    loader.LoadingScreen = screen;
    loader.loadingBar = &bar;
    return loader;
}

void onClick(Button& button, SceneLoader& loader, std::function<void(SceneLoader&)> operation) {
    Ref<SceneLoader> target(&loader);
    button.onClick.addListener([target, operation = std::move(operation)] {
        if (target) operation(*target);
    });
}

Button& backButton(Engine& engine, GameObject& canvas, SceneLoader& loader) {
    Button& back =
        captionButton(engine, canvas, "backButton", "Back", {{0, 1}, {0, 1}, {40, -40}, {300, 110}});
    onClick(back, loader, [](SceneLoader& l) { l.changeScene("MainMenu"); });
    return back;
}

InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder) {
    GameObject& o = uiObject(engine, parent, name, place);
    InputField& field = o.addComponent<InputField>();
    Text& hint = label(engine, o, "Placeholder", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, place.size - Vec2(60, 0)},
                       placeholder, place.size.y * 0.45f);
    hint.color = Color(0.55f, 0.57f, 0.6f, 1);
    return field;
}

ScrollView& scrollList(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       float spacing) {
    GameObject& o = uiObject(engine, parent, name, place);
    ScrollView& view = o.addComponent<ScrollView>();
    GameObject& content = engine.createObject("Content", &o);
    content.addComponent<RectTransform>();
    VerticalLayout& layout = content.addComponent<VerticalLayout>();
    layout.padding = spacing;
    layout.spacing = spacing;
    view.content = content;
    return view;
}

GameObject& shade(Engine& engine, GameObject& parent, const std::string& name) {
    GameObject& o = engine.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>("", Color(0, 0, 0, 0.55f));
    return o;
}

}  // namespace rubble::menu_widgets
