#pragma once
// Builders the online screens add to the widget kit: the animated loading caption, a message panel and the
// server-status panels.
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

// The panels a screen shows while it asks the server: loading, unreachable (with its "Try again" button) and
// maintenance.
struct StatusPanels {
    GameObject& loading;
    GameObject& fail;
    Button& tryAgain;
    GameObject& maintenance;
};
StatusPanels statusPanels(Engine& engine, GameObject& canvas);

inline constexpr Vec2 kPanelSize{1200, 560};

}  // namespace online_widgets

}  // namespace rubble
