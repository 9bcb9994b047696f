// The community levels: a search box and the three orders above a scrolling page of shared levels, the page
// buttons and a status line below it, the way back to the online menu, and the dialog that confirms a report.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Scripts/Online/Community/CommunityLevelList.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/online/CommunityTemplates.h"
#include "game/scenes/online/OnlineWidgets.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

using namespace online_widgets;
using namespace widgets;

namespace {

// A button that calls an operation of the list while it exists.
void bind(Button& button, CommunityLevelList& list, void (CommunityLevelList::*operation)()) {
    button.onClick.addListener([target = Ref<CommunityLevelList>(&list), operation] {
        if (CommunityLevelList* l = target.get()) (l->*operation)();
    });
}

}  // namespace

void buildCommunityLevelsScene(Engine& engine) {
    GameObject& canvas = menu_widgets::menuCanvas(engine);
    menu_widgets::title(engine, canvas, "Community levels");
    SceneLoader& loader = widgets::buildSceneLoader(engine);
    // Back to the online menu, where this screen was opened from.
    menu_widgets::backButton(engine, canvas, loader, "OnlineMenu");

    // Top row: search on the left, the orders on the right.
    InputField& search = widgets::inputField(engine, canvas, "searchField",
                                             {{0, 1}, {0, 1}, {80, -190}, {460, 100}}, "Name begins with");
    portrait(search, {{0, 1}, {0, 1}, {40, -320}, {520, 130}});
    Button& searchButton =
        captionButton(engine, canvas, "Search", "Search", {{0, 1}, {0, 1}, {556, -190}, {180, 100}});
    portrait(searchButton, {{1, 1}, {1, 1}, {-40, -320}, {260, 130}});
    // Sized so that the row fits the large interface's narrower screen too.
    Button& newest =
        captionButton(engine, canvas, "showNewest", "Newest", {{1, 1}, {1, 1}, {-552, -190}, {200, 100}});
    portrait(newest, {{0, 1}, {0, 1}, {40, -480}, {220, 130}});
    Button& downloaded = captionButton(engine, canvas, "showMostDownloaded", "Most downloaded",
                                       {{1, 1}, {1, 1}, {-226, -190}, {310, 100}});
    portrait(downloaded, {{0, 1}, {0, 1}, {280, -480}, {340, 130}});
    Button& top = captionButton(engine, canvas, "showTop", "Top", {{1, 1}, {1, 1}, {-80, -190}, {130, 100}});
    portrait(top, {{1, 1}, {1, 1}, {-40, -480}, {160, 130}});

    // Portrait: the list fills the middle of the screen, between the orders and the page buttons, and
    // the screen's width less its margins.
    GameObject& listPanel = panel(engine, canvas, "LevelList", {{0.5f, 0}, {0.5f, 0}, {0, 150}, {1760, 630}});
    // (stretched from above the page buttons to below the orders, however tall the phone)
    listPanel.getComponent<RectTransform>()->portrait =
        Placement{{0, 0}, {1, 1}, {0.5f, 0}, {0, 300}, {-40, -940}};
    listPanel.getComponent<Image>()->sprite = "";
    ScrollView& list = widgets::scrollList(engine, listPanel, "ScrollView",
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1720, 590}}, 16);
    list.gameObject().getComponent<RectTransform>()->portrait =
        Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};

    // Bottom row: the page buttons around the page line, and the status line.
    Button& previous =
        captionButton(engine, canvas, "previousPage", "Previous", {{0, 0}, {0, 0}, {80, 25}, {260, 100}});
    portrait(previous, {{0, 0}, {0, 0}, {40, 150}, {240, 130}});
    Text& pageText = label(engine, canvas, "pageText", {{0, 0}, {0, 0}, {360, 25}, {760, 100}}, "",
                           kDetailSize, TextAlignment::MiddleCenter);
    portrait(pageText, {{0.5f, 0}, {0.5f, 0}, {0, 150}, {300, 130}});
    Button& next =
        captionButton(engine, canvas, "nextPage", "Next", {{0, 0}, {0, 0}, {1140, 25}, {260, 100}});
    portrait(next, {{1, 0}, {1, 0}, {-40, 150}, {240, 130}});
    Text& status = label(engine, canvas, "statusText", {{1, 0}, {1, 0}, {-80, 25}, {440, 110}}, "",
                         kDetailSize, TextAlignment::MiddleRight);
    portrait(status, {{0.5f, 0}, {0.5f, 0}, {0, 20}, {800, 110}});
    status.color = kValueColor;

    // Asked before a report is sent: a report counts towards hiding the level from everyone.
    GameObject& dialog = shade(engine, canvas, "ReportDialog");
    GameObject& face = panel(engine, dialog, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 520}});
    face.getComponent<Image>()->sprite = "";
    face.getComponent<Image>()->color = kDialogColor;
    Text& question = label(engine, face, "reportQuestion", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 260}}, "",
                           kFontSize, TextAlignment::MiddleCenter);
    Button& confirm =
        captionButton(engine, face, "confirmReport", "Report", {{0.5f, 0}, {1, 0}, {-30, 50}, {340, 140}});
    Button& cancel =
        captionButton(engine, face, "cancelReport", "Cancel", {{0.5f, 0}, {0, 0}, {30, 50}, {340, 140}});

    GameObject& manager = engine.createObject("CommunityLevelList");
    CommunityLevelList& levels = manager.addComponent<CommunityLevelList>();
    levels.rowTemplate = engine.resources().loadTemplate(kCommunityRowTemplate);
    levels.contentTransform = list.content;
    levels.statusText = Ref<Text>(&status);
    levels.pageText = Ref<Text>(&pageText);
    levels.searchField = Ref<InputField>(&search);
    levels.previousButton = Ref<Button>(&previous);
    levels.nextButton = Ref<Button>(&next);
    levels.reportDialog = dialog;
    levels.reportQuestion = Ref<Text>(&question);
    bind(searchButton, levels, &CommunityLevelList::Search);
    bind(newest, levels, &CommunityLevelList::showNewest);
    bind(downloaded, levels, &CommunityLevelList::showMostDownloaded);
    bind(top, levels, &CommunityLevelList::showTop);
    bind(confirm, levels, &CommunityLevelList::confirmReport);
    bind(cancel, levels, &CommunityLevelList::cancelReport);
    bind(previous, levels, &CommunityLevelList::previousPage);
    bind(next, levels, &CommunityLevelList::nextPage);
    menu_widgets::wreckSummaryNotice(engine, canvas);
}

}  // namespace rubble
