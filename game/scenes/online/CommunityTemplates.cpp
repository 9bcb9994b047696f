#include "game/scenes/online/CommunityTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

GameObject& buildCommunityRow(Engine& engine) {
    GameObject& row = engine.createPrototype("CommunityLevelRow");
    row.addComponent<RectTransform>().sizeDelta = {1600, kCommunityRowHeight};
    row.addComponent<Image>("", kRowColor);
    label(engine, row, "levelName", {{0, 1}, {0, 1}, {36, -14}, {1100, 72}}, "", 50);
    Text& details = label(engine, row, "details", {{0, 0}, {0, 0}, {36, 14}, {1100, 52}}, "", 30);
    details.color = kDetailColor;

    constexpr Vec2 kButton{220, 112};
    Button& play =
        captionButton(engine, row, "playLevel", "Play", {{1, 0.5f}, {1, 0.5f}, {-24 - 238, 0}, kButton});
    Button& download =
        captionButton(engine, row, "downloadLevel", "Download", {{1, 0.5f}, {1, 0.5f}, {-24, 0}, kButton});
    // Shown once the level is kept in the data folder.
    Text& saved = label(engine, row, "downloaded", {{1, 0.5f}, {1, 0.5f}, {-24 - 2 * 238, 0}, {200, 112}},
                        "Saved", 34, TextAlignment::MiddleRight);
    saved.color = Color(0.55f, 0.9f, 0.55f, 1);
    saved.gameObject().setActive(false);
    auto& component = row.addComponent<CommunityLevelRow>();
    component.downloadedMark = saved.gameObject();
    component.playButton = &play;
    component.downloadButton = &download;
    return row;
}

}  // namespace

void registerCommunityTemplates(Engine& engine) {
    engine.resources().addTemplate(kCommunityRowTemplate, buildCommunityRow);
}

}  // namespace rubble
