#pragma once
// The frame-rate counter: a smoothed rate of game frames written every frame as "60 FPS", on a panel that
// shows when the player turned the counter on (checked when the counter starts).
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"

namespace rubble {

class FPScounter : public Component {
    RUBBLE_COMPONENT(FPScounter)
  public:
    Ref<Text> fpsText;
    float deltaTime = 0;  // smoothed frame time in game seconds; 0 until the first frame that took time
    ObjectRef panelFPS;

    // The text for a smoothed frame time: the next whole rate at or above 1 / time, then " FPS".
    static std::string rateText(float smoothedTime);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace rubble
