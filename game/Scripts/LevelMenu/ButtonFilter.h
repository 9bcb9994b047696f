#pragma once
// The level menu's filter button: shows only the ad-gated levels, then only the free ones, in turn.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Image.h"

namespace rubble {

class ButtonFilter : public Component {
    RUBBLE_COMPONENT(ButtonFilter)
  public:
    bool premium = false;                  // the ad-gated levels are the ones shown
    std::vector<ObjectRef> premiumLevels;  // buttons tagged "AdLevel", active when the component started
    std::vector<ObjectRef> normalLevels;   // buttons tagged "FreeLevel", likewise
    Ref<Image> me;                         // the filter button's image
    std::string filter1;                   // its picture while the ad-gated levels show
    std::string filter2;                   // its picture while the free levels show

    void changeFilter();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
};

}  // namespace rubble
