#pragma once
// While a weapon that only drops is selected (the remote bombs and the bouncing ball leave the launch point
// with next to no push), shows where it will land: a disc where a straight drop from the
// launch point under the pointer meets a piece or the ground. Until the player has once tilted the view
// down far enough to see that disc, a hint says how to aim them.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"

namespace rubble {

class DropMarker : public Component {
    RUBBLE_COMPONENT(DropMarker)
  public:
    ObjectRef marker;       // the disc, put on the landing point
    ObjectRef hint;         // the hint's label
    Ref<CameraMove> orbit;  // its pitch tells whether the player has tilted the view down

    static constexpr float kTiltEnough = 10;  // degrees down from the opening view, at the least

    // Whether the weapon of this index falls from its launch point rather than flies.
    static bool drops(int32_t weapon);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float startPitch_ = 0;
    bool tilted_ = false;
};

}  // namespace rubble
