#pragma once
// Builders the online screens add to the widget kit: the animated loading caption and a message panel.
#include <string>
#include <vector>

#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace online_widgets {

using widgets::Place;

// A "Loading" caption animated by LoadingText.
GameObject& loadingCaption(Engine& engine, GameObject& parent, const std::string& name, const Place& place);
// A centred panel holding a few lines of text, from the top.
GameObject& messagePanel(Engine& engine, GameObject& parent, const std::string& name,
                         const std::vector<std::string>& lines);

inline constexpr Vec2 kPanelSize{1200, 560};

}  // namespace online_widgets

}  // namespace rubble
