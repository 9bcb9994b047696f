#include "game/scenes/widgets/SceneLoaderWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble::widgets {

namespace {

constexpr int kLoadingSortOrder = 100;  // the loading panel lies over every canvas of the scene

}  // namespace

SceneLoader& buildSceneLoader(Engine& engine) {
    GameObject& canvas = engine.createObject("LoadingCanvas");
    canvas.addComponent<Canvas>().sortOrder = kLoadingSortOrder;

    // Covers the screen, so that nothing of the scene under it takes a touch while the next one loads.
    GameObject& screen = engine.createObject("LoadingScreen", &canvas);
    screen.addComponent<RectTransform>().stretch();
    screen.addComponent<Image>("", kLoadingColor);
    label(engine, screen, "LoadingTitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {800, 120}}, "Loading",
          kMenuTitleSize, TextAlignment::MiddleCenter);
    Slider& bar = slider(engine, screen, "loadingBar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1100, 70}}, 0,
                         1, false, 0);
    bar.raycastTarget = false;  // it shows progress; a finger cannot move it
    portrait(bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {800, 70}});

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

}  // namespace rubble::widgets
