#pragma once
// Animates a "Loading" caption with one, two and three dots, one step every `animationSpeed` game seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rubble {

class LoadingText : public Component {
    RUBBLE_COMPONENT(LoadingText)
  public:
    Ref<Text> loadingText;
    float animationSpeed = 0.1f;  // seconds a step
    std::string loadingString = "Loading";
    float timer = 0;  // seconds since the last step

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace rubble
