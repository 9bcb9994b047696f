#pragma once
// The widget kit every screen is built with: small builders for panels, text, buttons, sliders, toggles,
// joysticks, text boxes, scrolling lists and veils, all in the look of WidgetLook.h. Every position and
// size is in reference pixels (1920x1080, origin bottom left), placed from an anchor point of the parent.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/scenes/widgets/WidgetLook.h"

namespace rubble {

class Button;
class Engine;
class GameObject;
class InputField;
class Joystick;
class ScrollView;
class Slider;
class Toggle;

namespace widgets {

// Where a widget sits: the parent's anchor point, the widget's own pivot, the offset and the size.
struct Place {
    Vec2 anchor;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
};

// Where the widget sits while the screen is portrait (in the portrait reference, 1080 wide); without
// one it sits as in landscape.
void portrait(GameObject& widget, const Place& place);
void portrait(Component& widget, const Place& place);

GameObject& uiObject(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
// A panel on the panel background, in `color`.
GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                  Color color = kPanelColor);
Text& label(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
            const std::string& text, float fontSize = kFontSize,
            TextAlignment alignment = TextAlignment::MiddleLeft);
// A square button showing a picture.
Button& pictureButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& sprite,
                      const Place& place);
// A wide button on the button background with a caption.
Button& captionButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption,
                      const Place& place);
Slider& slider(Engine& engine, GameObject& parent, const std::string& name, const Place& place, float min,
               float max, bool wholeNumbers, float value);
Toggle& toggle(Engine& engine, GameObject& parent, const std::string& name, const Place& place, bool on);
Joystick& joystick(Engine& engine, GameObject& parent, const std::string& name, const Place& place);

// A one-line text box showing `placeholder` in grey while it is empty.
InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder);
// A scroll view over a content object whose children stack from the top (`spacing` apart); rows made as
// children of the returned view's content scroll with it.
ScrollView& scrollList(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       float spacing);
// Covers the parent in a dark veil that takes every press, for what lies over the rest of a screen.
GameObject& shade(Engine& engine, GameObject& parent, const std::string& name);

}  // namespace widgets

}  // namespace rubble
