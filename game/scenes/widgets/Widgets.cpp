/*
 * Builds ready-made UI objects under a parent that the caller names. Most builders start from
 * uiObject, which creates the object with its landscape placement, then add components and hand
 * back the one the caller goes on to set up. Composite widgets also create children: a button its
 * caption, a text box its hint, a scroll list its content. A portrait placement is a separate
 * step, made by passing the finished widget to portrait().
 */
#include "game/scenes/widgets/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

namespace rubble::widgets {

// The RectTransform is used without a null check, so the widget must already have one; whatever
// uiObject made does.
void portrait(GameObject& widget, const Place& place) {
    widget.getComponent<RectTransform>()->placePortrait(place.anchor, place.pivot, place.position,
                                                        place.size);
}

void portrait(Component& widget, const Place& place) {
    portrait(widget.gameObject(), place);
}

// The placement set here is the landscape one. Portrait keeps it until portrait() gives the object
// a second one.
GameObject& uiObject(Engine& engine, GameObject& parent, const std::string& name, const Place& place) {
    GameObject& o = engine.createObject(name, &parent);
    o.addComponent<RectTransform>().place(place.anchor, place.pivot, place.position, place.size);
    return o;
}

GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                  Color color) {
    GameObject& o = uiObject(engine, parent, name, place);
    o.addComponent<Image>("panelBackground", color);
    return o;
}

// The look is set on the new component before it is returned, so a caller can override it
// afterwards, as captionButton and inputField do with the colour.
Text& label(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
            const std::string& text, float fontSize, TextAlignment alignment) {
    Text& t = uiObject(engine, parent, name, place).addComponent<Text>(text);
    t.fontSize = fontSize;
    t.color = kTextColor;
    t.alignment = alignment;
    t.raycastTarget = false;  // a press on a label belongs to what lies under it
    return t;
}

Button& pictureButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& sprite,
                      const Place& place) {
    GameObject& o = uiObject(engine, parent, name, place);
    o.addComponent<Image>(sprite);
    return o.addComponent<Button>();
}

Button& captionButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption,
                      const Place& place) {
    GameObject& o = uiObject(engine, parent, name, place);
    o.addComponent<Image>("buttonBackground");
    Button& button = o.addComponent<Button>();
    // The label needs some placement to be created with; the stretch below then ties the caption
    // to the button's rectangle instead of this fixed size.
    Text& t = label(engine, o, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, place.size}, caption, kFontSize,
                    TextAlignment::MiddleCenter);
    t.gameObject()
        .getComponent<RectTransform>()
        ->stretch();  // the caption follows the button in both orientations
    t.color = kCaptionColor;
    return button;
}

Slider& slider(Engine& engine, GameObject& parent, const std::string& name, const Place& place, float min,
               float max, bool wholeNumbers, float value) {
    Slider& s = uiObject(engine, parent, name, place).addComponent<Slider>();
    // The range and the whole-number rule come before the value, so that the value is set under
    // its final limits. Listeners can only be added once the slider is returned, so they do not
    // hear of this first value.
    s.setRange(min, max);
    s.setWholeNumbers(wholeNumbers);
    s.setValueWithoutNotify(value);
    return s;
}

Toggle& toggle(Engine& engine, GameObject& parent, const std::string& name, const Place& place, bool on) {
    Toggle& t = uiObject(engine, parent, name, place).addComponent<Toggle>();
    t.setIsOnWithoutNotify(on);
    return t;
}

Joystick& joystick(Engine& engine, GameObject& parent, const std::string& name, const Place& place) {
    return uiObject(engine, parent, name, place).addComponent<Joystick>();
}

InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder) {
    GameObject& o = uiObject(engine, parent, name, place);
    InputField& field = o.addComponent<InputField>();
    // The hint's letters take 45% of the field's height: a field 100 high gets a size of 45.
    Text& hint =
        label(engine, o, "Placeholder", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, place.size - Vec2(60, 0)},
              placeholder, place.size.y * 0.45f);
    hint.color = kPlaceholderColor;
    // Across the field less its margins, whichever placement the field takes.
    RectTransform& hintPlace = *hint.gameObject().getComponent<RectTransform>();
    // With the anchors on opposite corners of the field, sizeDelta is a difference from the
    // field's size and not a size of its own. A field 600 wide gives a hint 540 wide, 30 free on
    // each side, and a portrait width of 400 gives 340.
    hintPlace.anchorMin = {0, 0};
    hintPlace.anchorMax = {1, 1};
    hintPlace.sizeDelta = {-60, 0};
    return field;
}

ScrollView& scrollList(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       float spacing) {
    GameObject& o = uiObject(engine, parent, name, place);
    ScrollView& view = o.addComponent<ScrollView>();
    // The content is a child of the view's object, and the layout on it stacks the rows. The one
    // spacing value also pads the edges, so the gap before the first row equals the gap between
    // rows.
    GameObject& content = engine.createObject("Content", &o);
    content.addComponent<RectTransform>();
    VerticalLayout& layout = content.addComponent<VerticalLayout>();
    layout.padding = spacing;
    layout.spacing = spacing;
    view.content = content;
    return view;
}

// Stretching over the parent spares the caller a size and a portrait placement. Unlike in label,
// raycastTarget is left as the Image has it, because the veil has to catch presses.
GameObject& shade(Engine& engine, GameObject& parent, const std::string& name) {
    GameObject& o = engine.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>("", kVeilColor);
    return o;
}

}  // namespace rubble::widgets
