#pragma once
// Builders the menu screens need beyond the play scene's widget kit: a text box, a scrolling list and a
// full-screen shade under a dialog. Positions and sizes are reference pixels, as in play_widgets.
#include <string>

#include "scenes/play/PlayWidgets.h"

namespace rubble {

class InputField;
class ScrollView;

namespace menu_widgets {

using play_widgets::Place;

// A one-line text box showing `placeholder` in grey while it is empty.
InputField& inputField(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       const std::string& placeholder);
// A scroll view over a content object whose children stack from the top (`spacing` apart); rows made as
// children of the returned view's content scroll with it.
ScrollView& scrollList(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                       float spacing);
// Covers the screen in a dark veil that takes every press, for what lies over the rest of a screen.
GameObject& shade(Engine& engine, GameObject& parent, const std::string& name);

}  // namespace menu_widgets

}  // namespace rubble
