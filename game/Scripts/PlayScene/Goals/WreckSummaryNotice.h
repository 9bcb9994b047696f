#pragma once
// On the menu a quit leads to, the summary of the wreck just left (what the result card would have said:
// the share with its stars and the level's best), shown for a few seconds over the screen and then gone.
// It takes no touches: the menu works on under it.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rubble {

class WreckSummaryNotice : public Component {
    RUBBLE_COMPONENT(WreckSummaryNotice)
  public:
    static constexpr float kShownSeconds = 5;

    Ref<Text> text;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float shownFor_ = 0;
};

}  // namespace rubble
