#pragma once
// The account screen: checks the server status, then looks up the user stored on this device and shows the
// profile, or the registration panel when no user is stored or the server does not know the stored id.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace rubble {

class PanelManagerRegisterUpload : public Component {
    RUBBLE_COMPONENT(PanelManagerRegisterUpload)
  public:
    // The preference key of the user id that a registration stored.
    static constexpr const char* kUserIdKey = "ONLINE_UID";

    PanelManagerRegisterUpload();

    ObjectRef loadingPanel;
    ObjectRef messageFailPanel;
    ObjectRef messageMaintenancePanel;
    ObjectRef RegisterPanel;
    ObjectRef UploadPanel;
    Ref<Button> tryAgainButton;
    Ref<Text> UsernameDisplay;
    Ref<Text> LastUploadDisplay;
    Ref<Text> NbUploadDisplay;

    // Runs the whole screen again from the loading panel; the try-again button is bound to it.
    void Start() override;
    // With a stored id: looks the user up (the loading panel stays meanwhile); without: the registration
    // panel.
    void afficherLeBonPanel();

    const std::string& siteUrl() const { return siteUrl_; }
    void dumpFields(nlohmann::json& out) const override;

  private:
    Routine screen();
    Routine lookUp(std::string userId);
    void show(const ObjectRef& panel, bool shown);

    std::string siteUrl_;
    float timeoutDuration_ = 10;
};

}  // namespace rubble
