#include "scenes/online/OnlineWidgets.h"

#include "Scripts/Online/OnlineMainMenu/LoadingText.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace rubble::online_widgets {

using namespace play_widgets;

GameObject& screenCanvas(Engine& engine, const std::string& title) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<RectTransform>().stretch();
    canvas.addComponent<Canvas>();
    GameObject& background = engine.createObject("Background", &canvas);
    background.addComponent<RectTransform>().stretch();
    background.addComponent<Image>("", Color(0.13f, 0.16f, 0.22f, 1)).raycastTarget = false;
    label(engine, canvas, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {1200, 110}}, title, 72,
          TextAlignment::MiddleCenter);
    return canvas;
}

InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder) {
    GameObject& o = uiObject(engine, parent, name, place);
    o.addComponent<Image>("", Color(1, 1, 1, 1));
    InputField& field = o.addComponent<InputField>();
    Text& hint = label(engine, o, "Placeholder", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {place.size.x - 40, place.size.y}},
                       placeholder, kFontSize, TextAlignment::MiddleLeft);
    hint.color = Color(0.55f, 0.57f, 0.6f, 1);
    return field;
}

GameObject& loadingCaption(Engine& engine, GameObject& parent, const std::string& name, const Place& place) {
    Text& text = label(engine, parent, name, place, "Loading", kTitleSize, TextAlignment::MiddleLeft);
    LoadingText& animation = text.gameObject().addComponent<LoadingText>();
    animation.loadingText = Ref<Text>(&text);
    return text.gameObject();
}

GameObject& messagePanel(Engine& engine, GameObject& parent, const std::string& name,
                         const std::vector<std::string>& lines) {
    GameObject& p = panel(engine, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, kPanelSize});
    float y = -60;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        label(engine, p, "Line" + std::to_string(i + 1), {{0.5f, 1}, {0.5f, 1}, {0, y}, {kPanelSize.x - 80, 70}},
              lines[i], i == 0 ? kTitleSize : kFontSize, TextAlignment::MiddleCenter);
        y -= i == 0 ? 100 : 70;
    }
    return p;
}

Button& sceneButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption,
                    const Place& place, const std::string& scene) {
    Button& button = captionButton(engine, parent, name, caption, place);
    Engine* e = &engine;
    button.onClick.addListener([e, scene] { e->scenes().loadScene(scene); });
    return button;
}

}  // namespace rubble::online_widgets
