#include "game/scenes/menus/EditorMenuDialogs.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kWidth = 1150;
constexpr Vec2 kButtonSize{380, 140};

// Opaque, so that a dialog over another (the alert over the name prompt) reads cleanly.
GameObject& dialogPanel(Engine& engine, GameObject& root, float height) {
    GameObject& p = panel(engine, root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, height}});
    Image& face = *p.getComponent<Image>();
    face.sprite = "";
    face.color = kDialogColor;
    return p;
}

Text& message(Engine& engine, GameObject& panel, float top, float height) {
    return label(engine, panel, "messageText", {{0.5f, 1}, {0.5f, 1}, {0, -top}, {kWidth - 100, height}}, "",
                 kFontSize + 4, TextAlignment::MiddleCenter);
}

// Yes on the left, no on the right, along the panel's bottom.
void yesNo(Engine& engine, GameObject& panel, YesNoDialog& dialog) {
    dialog.yesButton =
        &captionButton(engine, panel, "yesButton", "Yes", {{0.5f, 0}, {1, 0}, {-30, 50}, kButtonSize});
    dialog.noButton =
        &captionButton(engine, panel, "noButton", "No", {{0.5f, 0}, {0, 0}, {30, 50}, kButtonSize});
}

}  // namespace

DialogBox& buildDeleteDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "DialogBox");
    GameObject& p = dialogPanel(engine, root, 500);
    DialogBox& dialog = root.addComponent<DialogBox>();
    dialog.messageText = &message(engine, p, 50, 240);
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
    widgets::inputField(engine, p, "fileNameInput", {{0.5f, 1}, {0.5f, 1}, {0, -190}, {kWidth - 160, 130}},
                        "Level name");
    yesNo(engine, p, dialog);
    // Last of the dialog's texts: the name field is found as its fifth.
    dialog.detailText = &label(engine, p, "detailText", {{0.5f, 1}, {0.5f, 1}, {0, -330}, {kWidth - 100, 90}},
                               "", kDetailSize, TextAlignment::MiddleCenter);
    dialog.detailText->color = kDetailColor;
    return dialog;
}

AlertDialog& buildAlertDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "AlertDialog");
    GameObject& p = dialogPanel(engine, root, 460);
    AlertDialog& alert = root.addComponent<AlertDialog>();
    alert.messageText = &message(engine, p, 50, 200);
    alert.buttons.push_back(
        &captionButton(engine, p, "alertOk", "OK", {{0.5f, 0}, {0.5f, 0}, {0, 50}, kButtonSize}));
    return alert;
}

}  // namespace rubble
