#include "game/scenes/menus/EditorMenuDialogs.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// In portrait the dialogs are narrower (the large interface leaves 864 reference pixels across) and
// taller, their texts on more lines; the buttons keep their row.
constexpr float kWidth = 1150;
constexpr float kNarrow = 820;
constexpr float kPortraitExtra = 160;  // what a portrait dialog adds to its height, for the texts
constexpr Vec2 kButtonSize{380, 140};
constexpr Vec2 kNarrowButton{340, 140};

// Opaque, so that a dialog over another (the alert over the name prompt) reads cleanly.
GameObject& dialogPanel(Engine& engine, GameObject& root, float height) {
    GameObject& p = panel(engine, root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, height}});
    portrait(p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kNarrow, height + kPortraitExtra}});
    Image& face = *p.getComponent<Image>();
    face.sprite = "";
    face.color = kDialogColor;
    return p;
}

// A line or block of text across the dialog, `top` below its top edge.
Text& text(Engine& engine, GameObject& panel, const char* name, float top, float height, float portraitHeight,
           float fontSize) {
    Text& t = label(engine, panel, name, {{0.5f, 1}, {0.5f, 1}, {0, -top}, {kWidth - 100, height}}, "",
                    fontSize, TextAlignment::MiddleCenter);
    portrait(t, {{0.5f, 1}, {0.5f, 1}, {0, -top}, {kNarrow - 60, portraitHeight}});
    return t;
}

Text& message(Engine& engine, GameObject& panel, float top, float height) {
    return text(engine, panel, "messageText", top, height, height + kPortraitExtra, kFontSize + 4);
}

// Yes on the left, no on the right, along the panel's bottom.
void yesNo(Engine& engine, GameObject& panel, YesNoDialog& dialog) {
    dialog.yesButton =
        &captionButton(engine, panel, "yesButton", "Yes", {{0.5f, 0}, {1, 0}, {-30, 50}, kButtonSize});
    portrait(*dialog.yesButton, {{0.5f, 0}, {1, 0}, {-20, 50}, kNarrowButton});
    dialog.noButton =
        &captionButton(engine, panel, "noButton", "No", {{0.5f, 0}, {0, 0}, {30, 50}, kButtonSize});
    portrait(*dialog.noButton, {{0.5f, 0}, {0, 0}, {20, 50}, kNarrowButton});
}

}  // namespace

DialogBox& buildDeleteDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "DialogBox");
    GameObject& p = dialogPanel(engine, root, 500);
    DialogBox& dialog = root.addComponent<DialogBox>();
    dialog.messageText = &message(engine, p, 50, 240);
    // Has to come before the listener is added, since it sets noButton. The listener holds a Ref
    // and tests it, so a click after the dialog is gone does nothing.
    yesNo(engine, p, dialog);
    // The scene binds the no button; the dialog binds its yes button itself.
    dialog.noButton->onClick.addListener([target = Ref<DialogBox>(&dialog)] {
        if (target) target->OnNoButtonClicked();
    });
    return dialog;
}

DialogBoxAdd& buildNameDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "DialogBoxAdd");
    GameObject& p = dialogPanel(engine, root, 620);
    DialogBoxAdd& dialog = root.addComponent<DialogBoxAdd>();
    dialog.messageText = &message(engine, p, 40, 120);
    // In portrait the message takes two more lines, and what is under it moves down by as much.
    constexpr float kLower = 100;
    InputField& field = widgets::inputField(
        engine, p, "fileNameInput", {{0.5f, 1}, {0.5f, 1}, {0, -190}, {kWidth - 160, 130}}, "Level name");
    portrait(field, {{0.5f, 1}, {0.5f, 1}, {0, -190 - kLower}, {kNarrow - 80, 130}});
    if (GameObject* hint = field.gameObject().findChild("Placeholder"))
        portrait(*hint, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kNarrow - 140, 130}});
    yesNo(engine, p, dialog);
    // Last of the dialog's texts: the name field is found as its fifth.
    dialog.detailText = &text(engine, p, "detailText", 330, 90, 150, kDetailSize);
    portrait(*dialog.detailText, {{0.5f, 1}, {0.5f, 1}, {0, -330 - kLower}, {kNarrow - 60, 150}});
    dialog.detailText->color = kDetailColor;
    return dialog;
}

AlertDialog& buildAlertDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "AlertDialog");
    GameObject& p = dialogPanel(engine, root, 460);
    AlertDialog& alert = root.addComponent<AlertDialog>();
    alert.messageText = &message(engine, p, 50, 200);
    // The alert keeps its buttons in a list, so its single button is appended, not assigned.
    alert.buttons.push_back(
        &captionButton(engine, p, "alertOk", "OK", {{0.5f, 0}, {0.5f, 0}, {0, 50}, kButtonSize}));
    return alert;
}

}  // namespace rubble
