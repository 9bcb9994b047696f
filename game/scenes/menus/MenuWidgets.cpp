#include "scenes/menus/MenuWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

namespace rubble::menu_widgets {

using namespace play_widgets;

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
