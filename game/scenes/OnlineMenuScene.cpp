// The online menu: the server status check with its four panels, the ways on to the account screen and the
// community levels when the server is open, and the way back to the main menu.
#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "game/Scripts/Online/PannelManagerStart.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/online/OnlineWidgets.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

using namespace online_widgets;
using widgets::captionButton;

void buildOnlineMenuScene(Engine& engine) {
    GameObject& canvas = menu_widgets::menuCanvas(engine);
    menu_widgets::title(engine, canvas, "Online");
    SceneLoader& loader = widgets::buildSceneLoader(engine);
    menu_widgets::backButton(engine, canvas, loader);

    auto [loading, fail, tryAgain, maintenance] = statusPanels(engine, canvas);
    GameObject& ok = messagePanel(engine, canvas, "messageOkPanel",
                                  {"Server open", "Register a player name or see your profile,",
                                   "or play the levels other players shared."});
    Button& account = captionButton(engine, ok, "openAccount", "My account",
                                    {{0.5f, 0}, {0.5f, 0}, {-240, 50}, {420, 110}});
    widgets::onClick(account, loader, [](SceneLoader& l) { l.changeScene("OnlineAccount"); });
    Button& community = captionButton(engine, ok, "openCommunity", "Community levels",
                                      {{0.5f, 0}, {0.5f, 0}, {240, 50}, {420, 110}});
    widgets::onClick(community, loader, [](SceneLoader& l) { l.changeScene("CommunityLevels"); });

    GameObject& manager = engine.createObject("PannelManagerStart");
    PannelManagerStart& check = manager.addComponent<PannelManagerStart>();
    check.loadingPanel = loading;
    check.messageFailPanel = fail;
    check.messageMaintenancePanel = maintenance;
    check.messageOkPanel = ok;
    check.tryAgainButton = Ref<Button>(&tryAgain);
    tryAgain.onClick.addListener(listenWhileAlive(&check, &PannelManagerStart::Start));
    // Until the check has run, only the loading panel shows.
    for (GameObject* p : {&fail, &maintenance, &ok}) p->setActive(false);
}

}  // namespace rubble
