#pragma once
// Copies the player's stored settings into process-wide values when it starts, writing the defaults of
// the settings not stored yet (in one write), and applies the target frame rate. A frame rate, sky box or
// ground outside what the game has is read as its default, with a warning. Every other component reads
// the copies.
#include <cstdint>

#include "engine/core/Component.h"

namespace rubble {

class SettingsPreferences : public Component {
    RUBBLE_COMPONENT(SettingsPreferences)
  public:
    // 1 means on for the three switches; any other value is off. 0 until loaded.
    static int32_t fpsCounter;
    static int32_t sounds;
    static int32_t reducedParticles;
    static int32_t targetFPS;
    static int32_t skyBox;  // stored under "skyBoxV2"
    static int32_t ground;
    // The interface switches, 1 on as above: a large interface (kLargeInterface times the normal size),
    // the play controls mirrored for the left hand, and no drawn shake.
    static int32_t largeInterface;
    static int32_t leftHanded;
    static int32_t reduceMotion;
    // The wreck counter on the play screen, 1 shown (the default, also before the settings are loaded).
    static int32_t wreckCounter;
    static constexpr float kLargeInterface = 1.25f;
    // Gives the engine the interface size and hand.
    static void applyInterface(Engine& engine);

  protected:
    void Start() override;
};

}  // namespace rubble
