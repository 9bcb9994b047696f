// The account screen: status check, then the registration form (form, waiting caption, result) or the profile
// of the user stored on this device.
#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"
#include "game/Scripts/Online/RegisterAndUpload/RegisterInputField.h"
#include "game/Scripts/Online/RegisterAndUpload/RegisterValidateButton.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/online/OnlineWidgets.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

using namespace online_widgets;
using namespace widgets;

namespace {

// The form, the caption shown while the server answers, and the result view, on one panel.
void buildRegisterPanel(Engine& engine, GameObject& registerPanel) {
    // The form, the waiting caption and the result are three sibling views of the same size and
    // centre on the panel. They overlap completely, so which one the player sees depends on their
    // active flags. This one is left active and is what shows first once the panel opens.
    GameObject& before =
        uiObject(engine, registerPanel, "BeforeRegister", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize});
    label(engine, before, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -60}, {1100, 80}}, "Choose your player name",
          kTitleSize, TextAlignment::MiddleCenter);
    label(engine, before, "Hint", {{0.5f, 1}, {0.5f, 1}, {0, -150}, {1100, 60}},
          "6 to 24 letters, digits or underscores", kFontSize, TextAlignment::MiddleCenter);
    InputField& field = widgets::inputField(engine, before, "inputField",
                                            {{0.5f, 1}, {0.5f, 1}, {0, -240}, {800, 100}}, "Player name");
    Button& registerButton = captionButton(engine, before, "registerButton", "Register",
                                           {{0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 110}});

    // Unlike the form and the result, which stand directly on the panel, this view brings a
    // background image of its own behind its caption.
    GameObject& loading =
        uiObject(engine, registerPanel, "PanelLoading", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize});
    loading.addComponent<Image>("panelBackground", kSolidPanelColor);
    loadingCaption(engine, loading, "LoadingText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {400, 100}});
    loading.setActive(false);

    GameObject& after =
        uiObject(engine, registerPanel, "AfterRegister", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize});
    GameObject& image =
        uiObject(engine, after, "AfterRegisterImage", {{0.5f, 1}, {0.5f, 1}, {0, -60}, {200, 200}});
    // The failure picture is only the starting sprite. The validate component below receives this
    // image together with the names of both result pictures.
    Image& picture = image.addComponent<Image>("registerFail");
    Text& result = label(engine, after, "AfterRegisterText", {{0.5f, 1}, {0.5f, 1}, {0, -300}, {1100, 120}},
                         "", kFontSize, TextAlignment::MiddleCenter);

    // As the form starts: the result view hidden, the button greyed until a name is typed.
    after.setActive(false);
    registerButton.setInteractable(false);

    // Sits on the panel itself rather than on the form view, so switching between the form and the
    // result leaves this component's own object active.
    RegisterInputField& form = registerPanel.addComponent<RegisterInputField>();
    form.inputField = Ref<InputField>(&field);
    form.registerButton = Ref<Button>(&registerButton);
    form.BeforeRegister = before;
    form.AfterRegister = after;

    // Lives on the button, inside the form view, and shares the name field, the button and both
    // views with the form component above. Both must be given the same objects, or typing and
    // sending would act on different controls.
    RegisterValidateButton& validate = registerButton.gameObject().addComponent<RegisterValidateButton>();
    validate.usernameInput = Ref<InputField>(&field);
    validate.validateButton = Ref<Button>(&registerButton);
    validate.BeforeRegister = before;
    validate.AfterRegister = after;
    validate.PanelLoading = loading;
    validate.AfterRegisterImage = Ref<Image>(&picture);
    validate.AfterRegisterText = Ref<Text>(&result);
    validate.ImageSuccess = "registerSuccess";
    validate.ImageFail = "registerFail";
    registerButton.onClick.addListener(
        listenWhileAlive(&validate, &RegisterValidateButton::OnValidateButtonClick));
}

// One row of the profile: a caption on the left, the value on the right.
Text& profileRow(Engine& engine, GameObject& p, const std::string& name, const std::string& caption,
                 float y) {
    // Positions run from the panel's top left, so y is negative going down. The caption spans 100
    // to 520 across and the value 540 to 1140, which leaves a gap of 20 between them.
    label(engine, p, name + "Caption", {{0, 1}, {0, 1}, {100, y}, {420, 70}}, caption, kFontSize);
    Text& value = label(engine, p, name, {{0, 1}, {0, 1}, {540, y}, {600, 70}}, "", kFontSize);
    value.color = kValueColor;
    return value;
}

}  // namespace

// Builds the widgets first, then hands them to the component that manages the panels, and hides
// the panels last.
void buildOnlineAccountScene(Engine& engine) {
    GameObject& canvas = menu_widgets::menuCanvas(engine);
    menu_widgets::title(engine, canvas, "My account");
    SceneLoader& loader = widgets::buildSceneLoader(engine);
    // Back to the online menu, where this screen was opened from.
    menu_widgets::backButton(engine, canvas, loader, "OnlineMenu");

    // The names bind by position, so their order must follow the members that statusPanels
    // returns. Exchanging two panels here would show the wrong message without a compile error.
    auto [loading, fail, tryAgain, maintenance] = statusPanels(engine, canvas);

    GameObject& registerPanel =
        panel(engine, canvas, "RegisterPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, kPanelSize});
    // The form's inner views and components are wired entirely in there. The manager below gets
    // only the outer panel.
    buildRegisterPanel(engine, registerPanel);

    GameObject& upload = messagePanel(engine, canvas, "UploadPanel", {"Your profile"});
    // Rows are 90 apart and 70 tall: this one covers 190 to 260 below the top, and the next begins
    // at 280.
    Text& userName = profileRow(engine, upload, "UsernameDisplay", "Player name", -190);
    Text& uploads = profileRow(engine, upload, "NbUploadDisplay", "Levels uploaded", -280);
    Text& lastUpload = profileRow(engine, upload, "LastUploadDisplay", "Last upload", -370);

    // An object of its own, outside the canvas panels, so hiding any of them does not deactivate
    // the manager.
    GameObject& manager = engine.createObject("PanelManagerRegisterUpload");
    PanelManagerRegisterUpload& screen = manager.addComponent<PanelManagerRegisterUpload>();
    screen.loadingPanel = loading;
    screen.messageFailPanel = fail;
    screen.messageMaintenancePanel = maintenance;
    screen.RegisterPanel = registerPanel;
    screen.UploadPanel = upload;
    screen.tryAgainButton = Ref<Button>(&tryAgain);
    screen.UsernameDisplay = Ref<Text>(&userName);
    screen.NbUploadDisplay = Ref<Text>(&uploads);
    screen.LastUploadDisplay = Ref<Text>(&lastUpload);
    // Each press runs Start again on the same component, so Start has to stay repeatable and must
    // not assume a freshly built screen.
    tryAgain.onClick.addListener(listenWhileAlive(&screen, &PanelManagerRegisterUpload::Start));
    // The loading panel is left out and stays visible as the opening view. Hiding the register
    // panel also hides the form inside it, although the form's own flag stays active.
    for (GameObject* p : {&fail, &maintenance, &registerPanel, &upload}) p->setActive(false);
}

}  // namespace rubble
