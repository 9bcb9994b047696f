#include "game/scenes/online/CommunityTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// Landscape: the thumbnail, three lines of text, then the four buttons along the row. Portrait: the
// thumbnail and the text over the buttons, which share the row's width.
constexpr Vec2 kThumbnail{176, 132};
constexpr float kTextLeft = 12 + 176 + 24;
// The buttons from the row's right edge: Download (the longest caption), Play, Report, Vote.
constexpr float kButtonWidths[] = {250, 200, 200, 200};
constexpr float kPortraitButtonWidths[] = {250, 215, 215, 215};
constexpr float kButtonHeight = 112;
constexpr float kButtonGap = 14, kPortraitButtonGap = 19;
constexpr float kButtonsWidth = 250 + 3 * 200 + 4 * kButtonGap;

// How far from the row's right edge the button `fromRight` places stand.
constexpr float offsetFromRight(const float (&widths)[4], float gap, int fromRight) {
    float x = 24;
    for (int i = 0; i < fromRight; ++i) x += widths[i] + gap;
    return x;
}

Text& rowLabel(Engine& engine, GameObject& row, const std::string& name, float top, float height, float size,
               Color color) {
    // Landscape: up to the buttons; portrait: up to the row's right edge.
    Text& text = label(engine, row, name, {{0, 1}, {0, 1}, {kTextLeft, -top}, {0, height}}, "", size);
    text.color = color;
    RectTransform& place = *text.gameObject().getComponent<RectTransform>();
    place.anchorMax = {1, 1};
    place.sizeDelta.x = -kTextLeft - kButtonsWidth - 24;
    place.portrait = Placement{{0, 1}, {1, 1}, {0, 1}, {kTextLeft, -top}, {-kTextLeft - 24, height}};
    return text;
}

Button& rowButton(Engine& engine, GameObject& row, const std::string& name, const std::string& caption,
                  int fromRight) {
    Button& button = captionButton(engine, row, name, caption,
                                   {{1, 0.5f},
                                    {1, 0.5f},
                                    {-offsetFromRight(kButtonWidths, kButtonGap, fromRight), 0},
                                    {kButtonWidths[fromRight], kButtonHeight}});
    portrait(button, {{1, 0},
                      {1, 0},
                      {-offsetFromRight(kPortraitButtonWidths, kPortraitButtonGap, fromRight), 24},
                      {kPortraitButtonWidths[fromRight], kButtonHeight}});
    return button;
}

// A caption on a dark band across the thumbnail at `height` (0 its lower edge, 1 its upper), hidden at first.
GameObject& thumbnailBand(Engine& engine, GameObject& thumbnail, const std::string& name,
                          const std::string& caption, float height) {
    constexpr float kBand = 46;
    GameObject& band =
        uiObject(engine, thumbnail, name, {{0.5f, height}, {0.5f, height}, {0, 0}, {kThumbnail.x, kBand}});
    band.addComponent<Image>("", kLabelBandColor).raycastTarget = false;
    label(engine, band, name + "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kThumbnail.x, kBand}}, caption,
          kDetailSize, TextAlignment::MiddleCenter)
        .color = kValueColor;
    band.setActive(false);
    return band;
}

GameObject& buildCommunityRow(Engine& engine) {
    GameObject& row = engine.createPrototype("CommunityLevelRow");
    RectTransform& frame = row.addComponent<RectTransform>();
    frame.sizeDelta = {1600, kCommunityRowHeight};
    frame.portrait = Placement{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kCommunityRowPortraitHeight}};
    row.addComponent<Image>("", kRowColor);
    auto& component = row.addComponent<CommunityLevelRow>();

    // A plain placeholder, covered by the level's picture once it arrives.
    GameObject& thumbnail = uiObject(engine, row, "thumbnail", {{0, 0.5f}, {0, 0.5f}, {12, 0}, kThumbnail});
    portrait(thumbnail, {{0, 1}, {0, 1}, {12, -16}, kThumbnail});
    thumbnail.addComponent<Image>("", kThumbnailPlaceholderColor).raycastTarget = false;
    GameObject& picture =
        uiObject(engine, thumbnail, "picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kThumbnail});
    Image& pictureImage = picture.addComponent<Image>();
    pictureImage.raycastTarget = false;  // a press there scrolls the list
    picture.setActive(false);
    component.thumbnailImage = &pictureImage;

    component.nameText = &rowLabel(engine, row, "levelName", 8, 58, kFontSize + 4, kTextColor);
    component.detailsText = &rowLabel(engine, row, "details", 66, 44, kDetailSize, kDetailColor);
    component.statsText = &rowLabel(engine, row, "stats", 110, 44, kDetailSize, kDetailColor);

    component.downloadButton = &rowButton(engine, row, "downloadLevel", "Download", 0);
    component.playButton = &rowButton(engine, row, "playLevel", "Play", 1);
    component.reportButton = &rowButton(engine, row, "reportLevel", "Report", 2);
    Button& vote = rowButton(engine, row, "voteLevel", "Vote", 3);
    component.voteButton = &vote;
    component.voteCaption = vote.gameObject().getComponentInChildren<Text>();

    // Bands across the thumbnail: what this player did with the level (a report hides it at the next page,
    // so "Reported" may cover "Voted"), and the best wreck of it played here.
    component.downloadedMark = thumbnailBand(engine, thumbnail, "downloaded", "Saved", 0);
    component.votedMark = thumbnailBand(engine, thumbnail, "voted", "Voted", 0.5f);
    component.reportedMark = thumbnailBand(engine, thumbnail, "reported", "Reported", 0.5f);
    component.bestMark = thumbnailBand(engine, thumbnail, "best", "", 1);
    component.bestText = component.bestMark->findChild("bestText")->getComponent<Text>();
    return row;
}

}  // namespace

void registerCommunityTemplates(Engine& engine) {
    engine.resources().addTemplate(kCommunityRowTemplate, buildCommunityRow);
}

}  // namespace rubble
