#pragma once
// One row of the community list: a shared level, played without keeping it, or downloaded into the data
// folder under a free name, where the editor menu lists it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace rubble {

class CommunityLevelRow : public Component {
    RUBBLE_COMPONENT(CommunityLevelRow)
  public:
    std::int64_t levelId = 0;
    std::string levelName;
    Ref<Button> playButton;      // set in the row template
    Ref<Button> downloadButton;  // set in the row template
    ObjectRef downloadedMark;    // shown once the level is kept (set in the row template)

    void playLevel();
    void downloadLevel();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    Routine fetch(bool keep);
    void tell(const std::string& message);
    bool busy_ = false;
};

}  // namespace rubble
