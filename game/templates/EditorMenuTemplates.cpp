/*
 * Registers the template of one row in the editor's level list: a background, two texts and five
 * buttons with their scripts. The store is given buildLevelRow as a factory, which wires the
 * scripts to the buttons of the same row.
 */
#include "game/templates/EditorMenuTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelEditor/EditorMenu/UploadLevelButton.h"
#include "game/Scripts/LevelEditor/EditorMenu/copyFileEditor.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// The row's own object is its background; the name is its first text, as the list expects. The list
// stretches the row across its width; the buttons hang from the right edge.
GameObject& buildLevelRow(Engine& engine) {
    // The name and details texts start empty here.
    GameObject& row = engine.createPrototype("LevelRow");
    row.addComponent<RectTransform>().sizeDelta = {1600, kLevelRowHeight};
    row.addComponent<Image>("", kRowColor);
    label(engine, row, "levelName", {{0, 1}, {0, 1}, {36, -14}, {600, 72}}, "", 50);
    Text& details = label(engine, row, "details", {{0, 0}, {0, 0}, {36, 10}, {600, 56}}, "", kDetailSize);
    details.color = kDetailColor;

    constexpr Vec2 kButton{175, 112};
    constexpr float kGap = 18;
    auto slot = [&](int fromRight) {
        // Slots count from the right edge, each 175 + 18 = 193 units further left: slot(0) sits at
        // x = -24, slot(1) at -217 and slot(4) at -796.
        return Place{{1, 0.5f}, {1, 0.5f}, {-24 - float(fromRight) * (kButton.x + kGap), 0}, kButton};
    };
    Button& upload = captionButton(engine, row, "UploadLevel", "Upload", slot(4));
    Button& edit = captionButton(engine, row, "launchEditor", "Edit", slot(3));
    Button& play = captionButton(engine, row, "launchLevel", "Play", slot(2));
    Button& copy = captionButton(engine, row, "CopyFile", "Copy", slot(1));
    Button& del = captionButton(engine, row, "delete", "Delete", slot(0));
    // Relies on the caption button having an Image on its own object; the pale red sets Delete
    // apart.
    del.gameObject().getComponent<Image>()->color = Color(1, 0.78f, 0.78f, 1);

    // The row's main script lives on the Delete button's object, not on the row.
    auto& element = del.gameObject().addComponent<editorElementButton>();
    element.editButton = &edit;
    element.playButton = &play;
    auto& copier = copy.gameObject().addComponent<copyFileEditor>();
    // Copy and, below, Upload are given the Delete button's object because that is where
    // editorElementButton sits; moving that script means changing both references.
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
