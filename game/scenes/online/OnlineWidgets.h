#pragma once
// Builders the online screens add to the play widget kit: a text box, the animated loading caption, a message
// panel, and buttons that open a scene by name.
#include <string>
#include <vector>

#include "scenes/play/PlayWidgets.h"

namespace rubble {

class InputField;

namespace online_widgets {

using play_widgets::Place;

// The screen's canvas on a plain background, with the screen's title at the top.
GameObject& screenCanvas(Engine& engine, const std::string& title);
// A text box with a grey placeholder shown while it is empty.
InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder);
// A "Loading" caption animated by LoadingText.
GameObject& loadingCaption(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
// A centred panel holding a few lines of text, from the top.
GameObject& messagePanel(Engine& engine, GameObject& parent, const std::string& name,
                         const std::vector<std::string>& lines);
// A caption button that opens the scene `scene` by name.
Button& sceneButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption,
                    const Place& place, const std::string& scene);

inline constexpr Vec2 kPanelSize{1200, 560};

}  // namespace online_widgets

}  // namespace rubble
