#pragma once
// The online menu's status check: asks the server whether it is open when the menu starts and shows the
// loading, failure, maintenance or open panel; after a failure the try-again button appears 4 s later.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"

namespace rubble {

class PannelManagerStart : public Component {
    RUBBLE_COMPONENT(PannelManagerStart)
  public:
    PannelManagerStart();

    ObjectRef loadingPanel;
    ObjectRef messageFailPanel;
    ObjectRef messageMaintenancePanel;
    ObjectRef messageOkPanel;
    Ref<Button> tryAgainButton;

    // Runs the whole check again from the loading panel; the try-again button is bound to it.
    void Start() override;

    // Sends the same status request under the same limit and stores true in `result` for open, false for
    // every other outcome; changes no panel.
    Routine CheckConnection(std::shared_ptr<std::optional<bool>> result);
    // The same check for a caller that does not wait on a routine. On the desktop it blocks (polling the
    // engine's HTTP client) until the outcome is known, at the latest once the time limit has passed on the
    // real clock. A browser tab cannot block for its fetch: there it returns at once with what the last
    // background check found (BackgroundStatusCheck), false until one has finished.
    static bool CheckConnectionSync();

    const std::string& siteUrl() const { return siteUrl_; }
    float timeoutDuration() const { return timeoutDuration_; }

    void dumpFields(nlohmann::json& out) const override;

  private:
    Routine check();
    void show(const ObjectRef& panel, bool shown);

    std::string siteUrl_;
    float timeoutDuration_ = 10;
};

}  // namespace rubble
