#include "game/scenes/menus/EditorMenuTemplates.h"

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelEditor/EditorMenu/copyFileEditor.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "game/Scripts/Online/Community/UploadLevelButton.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// A line of the row's text on the left: in landscape beside the buttons, in portrait above them.
Text& textLine(Engine& engine, GameObject& row, const char* name, float top, float height, float fontSize) {
    Text& t = label(engine, row, name, {{0, 1}, {0, 1}, {36, -top}, {530, height}}, "", fontSize);
    portrait(t, {{0, 1}, {0, 1}, {36, -top}, {700, height}});
    return t;
}

// The row's own object is its background; the name is its first text, as the list expects. The list
// stretches the row across its width. In landscape the buttons hang from the right edge beside the text;
// in portrait the text takes the top of a taller row and the buttons share its bottom line, so that five
// of them keep a finger's width each. Each line of text is one textLine, `top` below the row's top.
GameObject& buildLevelRow(Engine& engine) {
    GameObject& row = engine.createPrototype("LevelRow");
    RectTransform& rect = row.addComponent<RectTransform>();
    rect.sizeDelta = {1600, kLevelRowHeight};
    rect.placePortrait({0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kLevelRowPortraitHeight});
    row.addComponent<Image>("", kRowColor);
    textLine(engine, row, "levelName", 14, 64, 50);
    textLine(engine, row, "details", 82, 96, kDetailSize).color = kDetailColor;  // two lines

    constexpr Vec2 kButton{150, 120};
    constexpr float kGap = 14;
    const char* buttons[][2] = {
        {"UploadLevel", "Upload"}, {"launchEditor", "Edit"}, {"launchLevel", "Play"},
        {"CopyFile", "Copy"},      {"delete", "Delete"},
    };
    constexpr int kCount = int(std::size(buttons));
    Button* made[kCount];
    for (int i = 0; i < kCount; ++i) {
        const float fromRight = float(kCount - 1 - i);
        Button& b = captionButton(engine, row, buttons[i][0], buttons[i][1],
                                  {{1, 0.5f}, {1, 0.5f}, {-24 - fromRight * (kButton.x + kGap), 0}, kButton});
        const float along = (float(i) + 0.5f) / float(kCount);
        portrait(b, {{along, 0}, {0.5f, 0}, {0, 20}, {140, 130}});
        b.gameObject().getComponentInChildren<Text>(true)->fontSize = kDetailSize;
        made[i] = &b;
    }
    Button& upload = *made[0];
    Button& edit = *made[1];
    Button& play = *made[2];
    Button& copy = *made[3];
    Button& del = *made[4];
    del.gameObject().getComponent<Image>()->color = Color(1, 0.78f, 0.78f, 1);

    auto& element = del.gameObject().addComponent<editorElementButton>();
    element.editButton = &edit;
    element.playButton = &play;
    auto& copier = copy.gameObject().addComponent<copyFileEditor>();
    copier.editorScript = del.gameObject();
    copier.copyButton = &copy;
    auto& uploader = upload.gameObject().addComponent<UploadLevelButton>();
    uploader.editorScript = del.gameObject();
    uploader.uploadButton = &upload;
    return row;
}

}  // namespace

void registerEditorMenuTemplates(Engine& engine) {
    engine.resources().addTemplate(kLevelRowTemplate, buildLevelRow);
}

}  // namespace rubble
