#pragma once
// Small builders for the widgets of the play scene's menus and panels: every position and size is in
// reference pixels (1920x1080, origin bottom left), placed from an anchor point of the parent.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace rubble {

class Button;
class Engine;
class GameObject;
class Joystick;
class Slider;
class Toggle;

namespace play_widgets {

inline constexpr Color kTextColor{1, 1, 1, 1};
inline constexpr Color kPanelColor{0.08f, 0.08f, 0.1f, 0.78f};
inline constexpr float kFontSize = 40;
inline constexpr float kTitleSize = 56;

// Where a widget sits: the parent's anchor point, the widget's own pivot, the offset and the size.
struct Place {
    Vec2 anchor;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
};

GameObject& uiObject(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
// A panel on the panel background.
GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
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

}  // namespace play_widgets

}  // namespace rubble
