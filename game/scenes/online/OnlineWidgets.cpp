/*
 * Builds the online screens' panels from the widget kit, all under the canvas or parent the caller
 * passes in. The status panels are message panels with a loading caption or a retry button placed
 * on top. Which panel shows when, and what the button does, is left to the caller, which gets
 * references to them.
 */
#include "game/scenes/online/OnlineWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Online/OnlineMainMenu/LoadingText.h"

namespace rubble::online_widgets {

using namespace widgets;

GameObject& loadingCaption(Engine& engine, GameObject& parent, const std::string& name, const Place& place) {
    Text& text = label(engine, parent, name, place, "Loading", kTitleSize, TextAlignment::MiddleLeft);
    LoadingText& animation = text.gameObject().addComponent<LoadingText>();
    animation.loadingText = Ref<Text>(&text);
    return text.gameObject();
}

GameObject& messagePanel(Engine& engine, GameObject& parent, const std::string& name,
                         const std::vector<std::string>& lines) {
    GameObject& p = panel(engine, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, kPanelSize});
    // Portrait: narrower, with room for each line to wrap once.
    constexpr float kPortraitWidth = 840;  // the large interface leaves 864 across
    portrait(p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {kPortraitWidth, 720}});
    // Both offsets run down from the panel's top edge. With three lines, landscape tops lie at
    // -60, -160 and -230, portrait ones at -50, -160 and -310; the last ends 450 down, clear of a
    // button whose top is 560 down.
    float y = -60, portraitY = -50;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Text& line = label(engine, p, "Line" + std::to_string(i + 1),
                           {{0.5f, 1}, {0.5f, 1}, {0, y}, {kPanelSize.x - 80, 70}}, lines[i],
                           i == 0 ? kTitleSize : kFontSize, TextAlignment::MiddleCenter);
        portrait(line,
                 {{0.5f, 1}, {0.5f, 1}, {0, portraitY}, {kPortraitWidth - 80, i == 0 ? 100.0f : 140.0f}});
        y -= i == 0 ? 100 : 70;
        portraitY -= i == 0 ? 110 : 150;
    }
    return p;
}

StatusPanels statusPanels(Engine& engine, GameObject& canvas) {
    // No lines, so the loop adds nothing and the caption has the panel to itself.
    GameObject& loading = messagePanel(engine, canvas, "loadingPanel", {});
    loadingCaption(engine, loading, "LoadingText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {400, 100}});
    GameObject& fail = messagePanel(engine, canvas, "messageFailPanel",
                                    {"Server unreachable", "The game could not reach its server.",
                                     "Check your connection, then try again."});
    Button& tryAgain = widgets::captionButton(engine, fail, "tryAgainButton", "Try again",
                                              {{0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 110}});
    GameObject& maintenance = messagePanel(
        engine, canvas, "messageMaintenancePanel",
        {"Maintenance", "The server is being looked after.", "Please come back a little later."});
    // Order must follow the struct's fields: swapping two panels would still compile.
    return {loading, fail, tryAgain, maintenance};
}

}  // namespace rubble::online_widgets
